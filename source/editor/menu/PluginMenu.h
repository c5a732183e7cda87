#pragma once

#include "menu/MenuLook.h"

#include <FactoryPresets.h>
#include <UserPresetLibrary.h>

#include <functional>

namespace halvek
{
class CorvaneFinish;

// The plug-in's own menu, the same in every host and format: its presets and the user's, A/B, undo and redo,
// the window's size, the manual and the release. The editor opens it on a right-click off the controls.
class PluginMenu
{
public:
    PluginMenu (CorvaneFinish& processor, juce::Component& editor, std::function<void (float)> onWindowScale);

    juce::PopupMenu build();
    void show();

    // What the editor's keys do too.
    void stepPreset (int direction);
    void undo();
    void redo();

    juce::LookAndFeel& getLook() noexcept { return look; }

private:
    struct PresetEntry
    {
        juce::String name;
        std::optional<UserPreset> user; // none for a factory preset
        bool readable;
    };

    std::vector<PresetEntry> presets() const;
    juce::PopupMenu presetsMenu (const std::vector<PresetEntry>& entries);
    juce::PopupMenu userPresetsMenu (const std::vector<PresetEntry>& entries,
                                     std::function<void (const UserPreset&)> action);
    void load (const PresetEntry& entry);
    void askToSave (const juce::String& suggestion);
    void save (const juce::String& name, bool overwrite);
    void askToRename (const UserPreset& preset);
    void askToDelete (const UserPreset& preset);
    void showPresetsFolder();
    void openManual();
    void showAbout();
    void fail (const juce::String& title, const juce::String& why);

    // Runs a dialog's answer only while the editor is still open.
    std::function<void()> whileOpen (std::function<void()> action);

    CorvaneFinish& processor;
    juce::Component& editor;
    std::function<void (float)> onWindowScale;
    MenuLook look;
    const ModuleIdentity& module;
    UserPresetLibrary library;
    std::vector<FactoryPreset> factoryPresets;
};
} // namespace halvek

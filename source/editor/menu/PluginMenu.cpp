/*
 * Builds the right-click menu and carries out what the user picks from it: presets, the A/B slots,
 * undo and redo, window size, manual and version. build reads the preset list and the edit session
 * once; the actions run later, when its locals are gone, so they copy what they need and fetch the
 * session again from the processor. Settings change through the edit session, preset files through
 * the library, and failures are shown in a dialog by fail.
 */
#include "menu/PluginMenu.h"

#include "menu/ManualPage.h"
#include "menu/MenuDialogs.h"
#include "menu/OpenWithSystem.h"
#include "menu/UserSettings.h"

#include <BuildInfo.h>
#include <CorvaneFinish.h>
#include <FactoryPresetGroups.h>

namespace halvek
{
namespace
{
    juce::String undoKeyName() { return "Ctrl+Z"; }

    juce::String redoKeyName()
    {
#if JUCE_WINDOWS
        return "Ctrl+Y";
#else
        return "Ctrl+Shift+Z";
#endif
    }

    // Items that open a dialog end in an ellipsis.
    juce::String asking (const char* text) { return juce::String (text) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")); }

    juce::String percent (float scale) { return juce::String (juce::roundToInt (scale * 100.0f)) + " %"; }

    // The key is just text drawn beside the item. The key press itself is handled in the editor's
    // keyPressed, so the two must be changed together.
    juce::PopupMenu::Item shortcutItem (const juce::String& text, const juce::String& key, bool enabled,
                                        std::function<void()> action)
    {
        juce::PopupMenu::Item item (text);
        item.setEnabled (enabled).setAction (std::move (action));
        item.shortcutKeyDescription = key;
        return item;
    }

    juce::String factoryHeading (int variant)
    {
        for (const auto& group : factoryPresetGroups)
            if (group.variant == variant)
                return group.heading;
        return "Factory presets";
    }
} // namespace

// Members are initialised in the order the header declares them, and module has to come before
// library and factoryPresets, which are both built from it.
PluginMenu::PluginMenu (CorvaneFinish& processorToServe, juce::Component& editorToServe,
                        std::function<void (float)> windowScaleChanged)
    : processor (processorToServe),
      editor (editorToServe),
      onWindowScale (std::move (windowScaleChanged)),
      module (moduleIdentityFor (processor.getVariantIndex())),
      library (module, UserPresetFolders::forUser (module)),
      factoryPresets (factoryPresetsFor (module.pluginName))
{
}

// The safe pointer turns null when the editor is deleted, and the action is then dropped. Actions
// also use the menu itself, so it has to live as long as the editor.
std::function<void()> PluginMenu::whileOpen (std::function<void()> action)
{
    return [open = juce::Component::SafePointer<juce::Component> (&editor), run = std::move (action)] {
        if (open != nullptr)
            run();
    };
}

// Factory presets come first and the user's after them: presetsMenu relies on this order for its
// headings and stepPreset for its sequence.
std::vector<PluginMenu::PresetEntry> PluginMenu::presets() const
{
    std::vector<PresetEntry> entries;
    for (const auto& preset : factoryPresets)
        entries.push_back ({ preset.name, std::nullopt, true });
    for (const auto& preset : library.list())
        entries.push_back ({ preset.name, preset, preset.readable });
    return entries;
}

juce::PopupMenu PluginMenu::build()
{
    auto& session = processor.getEditSession();
    const auto entries = presets();
    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);

    menu.addSubMenu ("Presets", presetsMenu (entries));
    // Saving again over the user's own preset is the usual case; a factory preset's name cannot be taken.
    const auto current = session.currentPreset();
    const auto currentIsUsers = std::any_of (entries.begin(), entries.end(),
                                             [&] (const auto& e) { return e.user.has_value() && e.name == current; });
    menu.addItem (asking ("Save preset"), whileOpen ([this, suggestion = currentIsUsers ? current : juce::String()] {
                      askToSave (suggestion);
                  }));
    const auto hasUserPresets = std::any_of (entries.begin(), entries.end(), [] (const auto& e) { return e.user.has_value(); });
    menu.addSubMenu (asking ("Rename"), userPresetsMenu (entries, [this] (const UserPreset& p) { askToRename (p); }), hasUserPresets);
    menu.addSubMenu (asking ("Delete"), userPresetsMenu (entries, [this] (const UserPreset& p) { askToDelete (p); }), hasUserPresets);
    menu.addItem ("Show presets folder", whileOpen ([this] { showPresetsFolder(); }));
    menu.addSeparator();

    using Slot = EditSession::Slot;
    const auto active = session.activeSlot();
    menu.addItem ("A", true, active == Slot::a, whileOpen ([this] { processor.getEditSession().switchTo (Slot::a); }));
    menu.addItem ("B", true, active == Slot::b, whileOpen ([this] { processor.getEditSession().switchTo (Slot::b); }));
    menu.addItem ("Copy A to B", whileOpen ([this] { processor.getEditSession().copySlot (Slot::a, Slot::b); }));
    menu.addItem ("Copy B to A", whileOpen ([this] { processor.getEditSession().copySlot (Slot::b, Slot::a); }));
    menu.addSeparator();

    menu.addItem (shortcutItem (session.canUndo() ? "Undo " + session.nextUndo() : juce::String ("Undo"), undoKeyName(),
                                session.canUndo(), whileOpen ([this] { undo(); })));
    menu.addItem (shortcutItem (session.canRedo() ? "Redo " + session.nextRedo() : juce::String ("Redo"), redoKeyName(),
                                session.canRedo(), whileOpen ([this] { redo(); })));
    menu.addSeparator();

    juce::PopupMenu sizes;
    const auto chosen = UserSettings::windowScale();
    // Exact float comparison is enough for the tick, since windowScale hands back a stored value
    // only if it equals one of these.
    for (const auto scale : UserSettings::windowScales)
        sizes.addItem (percent (scale), true, scale == chosen, whileOpen ([this, scale] {
                           // A choice that cannot be stored still resizes this window; the dialog
                           // just reports that it was not kept.
                           if (! UserSettings::setWindowScale (scale))
                               fail ("Window size", "The choice could not be kept in " + UserSettings::file().getFullPathName() + ".");
                           onWindowScale (scale);
                       }));
    menu.addSubMenu ("Window size", sizes);
    menu.addSeparator();

    menu.addItem ("Manual", whileOpen ([this] { openManual(); }));
    menu.addItem ("About " + juce::String (module.pluginName), whileOpen ([this] { showAbout(); }));
    return menu;
}

juce::PopupMenu PluginMenu::presetsMenu (const std::vector<PresetEntry>& entries)
{
    const auto current = processor.getEditSession().currentPreset();
    juce::PopupMenu menu;
    menu.addSectionHeader (factoryHeading (module.variant));

    bool userHeading = false;
    for (const auto& entry : entries)
    {
        // exchange returns the old flag and sets it, so the heading appears once, before the first
        // user preset: with two factory and two user entries, ahead of the third. Factory entries
        // fail the first test and leave the flag alone.
        if (entry.user.has_value() && ! std::exchange (userHeading, true))
            menu.addSectionHeader ("Your presets");

        const auto text = entry.readable ? entry.name : entry.name + " (unreadable)";
        menu.addItem (text, entry.readable, entry.readable && entry.name == current,
                      whileOpen ([this, entry] { load (entry); }));
    }

    menu.addSeparator();
    menu.addItem (shortcutItem ("Next preset", "Page Down", true, whileOpen ([this] { stepPreset (1); })));
    menu.addItem (shortcutItem ("Previous preset", "Page Up", true, whileOpen ([this] { stepPreset (-1); })));
    return menu;
}

juce::PopupMenu PluginMenu::userPresetsMenu (const std::vector<PresetEntry>& entries,
                                             std::function<void (const UserPreset&)> action)
{
    juce::PopupMenu menu;
    // Readability is not checked here, so a preset that cannot be loaded can still be picked for
    // renaming or deleting.
    for (const auto& entry : entries)
        if (entry.user.has_value())
            menu.addItem (entry.name, whileOpen ([action, chosen = *entry.user] { action (chosen); }));
    return menu;
}

void PluginMenu::show()
{
    // Just beside the pointer, not under it: under it, the first submenu would open before the user moves.
    const auto pointer = juce::Desktop::getMousePosition();
    // The screen area must be given after the component, because withTargetComponent makes the
    // component's own bounds the target: the other order would place the menu against the whole
    // editor.
    build().showMenuAsync (juce::PopupMenu::Options()
                               .withTargetComponent (editor)
                               .withTargetScreenArea ({ pointer.x + 2, pointer.y + 2, 1, 1 }));
}

void PluginMenu::load (const PresetEntry& entry)
{
    auto& session = processor.getEditSession();
    // A factory preset carries no UserPreset to read from, so its settings are looked up by name
    // in the list fetched at construction.
    if (! entry.user.has_value())
    {
        for (const auto& preset : factoryPresets)
            if (preset.name == entry.name.toStdString())
                session.loadPreset (entry.name, ParameterSnapshot::withPreset (processor, preset.settings));
        return;
    }

    // Two steps can fail: reading the preset, and turning its bytes into settings. Both are
    // checked before loadPreset, so a failure leaves the session as it was.
    const auto state = library.read (*entry.user);
    const auto settings = state.has_value() ? processor.settingsInState (state->getData(), (int) state->getSize())
                                            : std::nullopt;
    if (! settings.has_value())
        return fail ("Load preset", "\"" + entry.name + "\" cannot be read. Nothing was changed.");
    session.loadPreset (entry.name, *settings);
}

void PluginMenu::stepPreset (int direction)
{
    std::vector<PresetEntry> readable;
    for (auto& entry : presets())
        if (entry.readable)
            readable.push_back (std::move (entry));
    // With no entry, index would be 0 or -1 and the access at the end out of range.
    if (readable.empty())
        return;

    const auto current = processor.getEditSession().currentPreset();
    const auto count = (int) readable.size();
    // The result when the current name is not in the list: forwards gives the first preset,
    // backwards the last.
    auto index = direction > 0 ? 0 : count - 1;
    // Adding count - 1 steps back without a negative remainder: with five presets, index 0 goes
    // back to (0 + 4) % 5 = 4, and index 4 goes forward to 5 % 5 = 0.
    for (int i = 0; i < count; ++i)
        if (readable[(size_t) i].name == current)
            index = (i + (direction > 0 ? 1 : count - 1)) % count;
    load (readable[(size_t) index]);
}

void PluginMenu::undo() { processor.getEditSession().undo(); }
void PluginMenu::redo() { processor.getEditSession().redo(); }

void PluginMenu::askToSave (const juce::String& suggestion)
{
    MenuDialogs::askForName (editor, look, "Save preset", "Save", suggestion, [this] (const juce::String& name) {
        whileOpen ([this, name] {
            // Asks for the list again, as it may have changed while the dialog was open. Only a
            // match among the user's presets leads to the replace question.
            const auto entries = presets();
            const auto exists = std::any_of (entries.begin(), entries.end(), [&] (const PresetEntry& e) {
                return e.user.has_value() && e.name == name;
            });
            if (! exists)
                return save (name, false);
            MenuDialogs::confirm (editor, look, "Save preset", "\"" + name + "\" exists. Replace it?", "Replace",
                                  whileOpen ([this, name] { save (name, true); }));
        })();
    });
}

void PluginMenu::save (const juce::String& name, bool overwrite)
{
    // Takes the state at this moment, after the dialogs, so changes made while they were open are
    // saved too. The session is given the new name only once the library reports success.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    if (const auto result = library.save (name, state, overwrite); result.failed())
        return fail ("Save preset", result.getErrorMessage());
    processor.getEditSession().markPreset (name);
}

void PluginMenu::askToRename (const UserPreset& preset)
{
    MenuDialogs::askForName (editor, look, "Rename preset", "Rename", preset.name, [this, preset] (const juce::String& name) {
        whileOpen ([this, preset, name] {
            if (const auto result = library.rename (preset, name); result.failed())
                fail ("Rename preset", result.getErrorMessage());
        })();
    });
}

void PluginMenu::askToDelete (const UserPreset& preset)
{
    MenuDialogs::confirm (editor, look, "Delete preset", "Delete \"" + preset.name + "\"? This cannot be undone.",
                          "Delete", whileOpen ([this, preset] {
                              if (const auto result = library.remove (preset); result.failed())
                                  fail ("Delete preset", result.getErrorMessage());
                          }));
}

void PluginMenu::showPresetsFolder()
{
    // Created first, because openWithSystem refuses a path that does not exist; the item therefore
    // works before any preset has been saved.
    const auto folder = UserPresetFolders::forUser (module).vst3;
    if (! folder.createDirectory() || ! openWithSystem (folder))
        fail ("Show presets folder", "The folder " + folder.getFullPathName() + " could not be opened.");
}

void PluginMenu::openManual()
{
    // A missing page needs no check of its own: find then returns an empty File, which does not
    // exist, so openWithSystem returns false.
    const auto page = ManualPage::find (module.variant);
    if (! openWithSystem (page))
        fail ("Manual", "The manual was not found. It is installed with the plug-ins, and comes in their archives.");
}

void PluginMenu::showAbout()
{
    MenuDialogs::tell (editor, look, module.pluginName,
                       "Version " + juce::String (HALVEK_VERSION) + "\nBuild " + juce::String (buildCommit()));
}

void PluginMenu::fail (const juce::String& title, const juce::String& why)
{
    MenuDialogs::tell (editor, look, title, why);
}
} // namespace halvek

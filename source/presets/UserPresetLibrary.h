#pragma once

#include "UserPresetFolders.h"

#include <optional>
#include <vector>

namespace halvek
{
/** One of the user's presets, found as a .vstpreset file, an LV2 bundle or both. */
struct UserPreset
{
    juce::String name;
    juce::File vst3File, lv2Bundle; // each a non-existent file when the preset has none in that format
    bool readable;
};

/** The user's presets of one module, each kept in both formats where hosts find them. Every change either
    completes in both formats or leaves the folders as they were, and says why in its result. */
class UserPresetLibrary
{
public:
    UserPresetLibrary (const ModuleIdentity& module, UserPresetFolders folders);

    /** Sorted by name, case aside. A file that cannot be read is listed, as unreadable. */
    std::vector<UserPreset> list() const;

    /** The processor's state block the preset holds; none when it cannot be read. */
    std::optional<juce::MemoryBlock> read (const UserPreset& preset) const;

    juce::Result save (const juce::String& name, const juce::MemoryBlock& processorState, bool overwrite) const;
    juce::Result rename (const UserPreset& preset, const juce::String& newName) const;
    juce::Result remove (const UserPreset& preset) const;

private:
    std::optional<juce::MemoryBlock> vst3StateIn (const juce::File& file) const;
    std::optional<juce::MemoryBlock> lv2StateIn (const juce::File& bundle) const;
    juce::File vst3FileFor (const juce::String& name) const;
    juce::File lv2BundleFor (const juce::String& name) const;
    juce::String nameOfBundle (const juce::File& bundle) const;
    juce::Result checkNewName (const juce::String& name) const;
    juce::Result writableFolders() const;

    const ModuleIdentity& module;
    UserPresetFolders folders;
};
} // namespace halvek

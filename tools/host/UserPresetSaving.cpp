/*
 * Saves a plug-in's current state as a named user preset: the plug-in's name selects the module,
 * and only the processor's part of the state goes to the preset library.
 */
#include "host/UserPresetSaving.h"

#include "host/SavedState.h"

#include <SharedStateFormat.h>
#include <UserPresetLibrary.h>

namespace halvek::host
{
juce::Result saveUserPreset (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    const auto* module = moduleIdentityNamed (plugin.getName());
    if (module == nullptr)
        return juce::Result::fail (plugin.getName() + " is not one of our plug-ins");

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    // The split needs the plug-in's own bytes, so any VST3 host wrapper comes off first.
    const auto parts = SharedStateFormat::split (pluginOwnState (saved));
    if (! parts.has_value())
        return juce::Result::fail (plugin.getName() + " gave a state that cannot be read");

    return UserPresetLibrary (*module, UserPresetFolders::forUser (*module)).save (name, parts->processorState, false);
}
} // namespace halvek::host

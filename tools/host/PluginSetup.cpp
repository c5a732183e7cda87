/*
 * Turns a setup into a configured plug-in instance in a fixed order: load, prepare, restore the
 * state, apply the factory preset, apply the single settings, then let messages arrive. Later
 * steps override earlier ones where they touch the same parameter, so a setting wins over the
 * preset. The first step that fails returns null, and the half-configured instance is destroyed
 * with it.
 */
#include "host/PluginSetup.h"

#include "host/FactoryPresetAccess.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/SavedState.h"

#include <Vst3PresetFile.h>

#include <iostream>

namespace halvek::host
{
std::unique_ptr<juce::AudioPluginInstance> openConfigured (const PluginSetup& setup, int channels, double sampleRate,
                                                           bool announce, juce::String& problem)
{
    juce::String error;
    auto plugin = PluginLoader::load (setup.bundle, sampleRate, setup.blockSize, error);
    if (plugin == nullptr)
    {
        problem = "cannot load plug-in: " + error;
        return nullptr;
    }

    // Only a count of 1 gives mono; every other count asks for stereo.
    const auto layout = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    if (! PluginLoader::prepare (*plugin, layout, sampleRate, setup.blockSize))
    {
        problem = "the plug-in refuses " + layout.getDescription();
        return nullptr;
    }

    // A default File means that no state was asked for, whereas a path that is set but cannot be
    // read is an error.
    if (setup.loadState != juce::File())
    {
        juce::MemoryBlock state;
        if (! setup.loadState.loadFileAsData (state))
        {
            problem = "cannot read " + setup.loadState.getFullPathName();
            return nullptr;
        }
        // A .vstpreset holds the component's state as a host would have saved it.
        if (auto preset = Vst3PresetFile::read (state))
            state = std::move (preset->componentState);
        // The reason goes into a string of its own so that the file's path can be added to it.
        if (juce::String why; ! restoreSavedState (*plugin, state, why))
        {
            problem = why + " in " + setup.loadState.getFullPathName();
            return nullptr;
        }
        if (announce)
            std::cout << "state loaded from " << setup.loadState.getFullPathName() << "\n";
    }

    if (setup.preset.isNotEmpty())
    {
        const auto preset = findFactoryPreset (plugin->getName(), setup.preset);
        if (! preset.has_value())
        {
            problem = plugin->getName() + " has no preset \"" + setup.preset + "\" (--list-presets lists them)";
            return nullptr;
        }
        if (! applyFactoryPreset (*plugin, *preset, problem))
            return nullptr;
        if (announce)
            std::cout << "preset " << preset->name << "\n";
    }

    // Settings apply in list order, so of "Gain=-6" followed by "Gain=-3" the second stands.
    for (const auto& setting : setup.settings)
    {
        auto* parameter = applySetting (*plugin, setting, problem);
        if (parameter == nullptr)
            return nullptr;
        // The text comes from the parameter itself, not from the setting, so it shows the value as
        // the plug-in words it.
        if (announce)
            std::cout << "set " << parameter->getName (64) << " = " << parameter->getText (parameter->getValue(), 32) << "\n";
    }

    PluginLoader::settleMessages();
    return plugin;
}
} // namespace halvek::host

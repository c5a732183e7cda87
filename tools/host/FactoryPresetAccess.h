#pragma once

#include "FactoryPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** The factory preset of this plug-in by name, letter case ignored; none when it has no such preset. */
std::optional<FactoryPreset> findFactoryPreset (const juce::String& pluginName, const juce::String& presetName);

/** Sets every parameter the preset holds, as --set would; false with the reason in `problem`. */
bool applyFactoryPreset (juce::AudioPluginInstance& plugin, const FactoryPreset& preset, juce::String& problem);
} // namespace halvek::host

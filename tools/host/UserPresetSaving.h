#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Keeps the plug-in's settings as one of the user's presets, in both formats' folders, as the plug-in's own menu
    saves them; only for our plug-ins, and never over a preset of that name. */
juce::Result saveUserPreset (juce::AudioPluginInstance& plugin, const juce::String& name);
} // namespace halvek::host

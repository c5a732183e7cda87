#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Gives the plug-in a state saved from it in either format: a VST3 host's state holds the plug-in's own bytes
    (its component state), which are what a CLAP plug-in saves. False with the reason when the plug-in refuses
    it, which then changes nothing. */
bool restoreSavedState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& saved, juce::String& problem);

/** The plug-in's own bytes in a state saved from it in either format. */
juce::MemoryBlock pluginOwnState (const juce::MemoryBlock& saved);
} // namespace halvek::host

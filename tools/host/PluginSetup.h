#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Which plug-in to load and how to set it up: the same for every file a run renders. */
struct PluginSetup
{
    juce::File bundle, loadState;
    juce::String preset; // a factory preset's name, applied after the state and before the settings
    juce::StringArray settings;
    int blockSize = 512;
};

/** A fresh instance prepared for this many channels at this rate, its state loaded, its preset and its
    parameters set; null with the reason in `problem`. `announce` prints what was loaded and set. */
std::unique_ptr<juce::AudioPluginInstance> openConfigured (const PluginSetup& setup, int channels, double sampleRate,
                                                           bool announce, juce::String& problem);
} // namespace halvek::host

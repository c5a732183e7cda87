#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Runs a buffer through a prepared plug-in in host-sized blocks and removes the reported latency. */
juce::AudioBuffer<float> renderThrough (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                        int blockSize);
} // namespace halvek::host

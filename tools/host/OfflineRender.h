#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace halvek::host
{
/** Runs a buffer through a prepared plug-in in host-sized blocks into `output` (as many channels and
    frames as the input), the reported latency removed. Every so often, and at the end, `onFramesDone`
    hears how many of the output's frames are final: they are never written again. */
void renderInto (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input, int blockSize,
                 juce::AudioBuffer<float>& output, const std::function<void (int)>& onFramesDone = {});

/** The same into a buffer of its own. */
juce::AudioBuffer<float> renderThrough (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                        int blockSize);
} // namespace halvek::host

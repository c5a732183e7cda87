#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek
{
/**
    What a bypassed plug-in lets through: the input, as late as the processed audio. The host keeps compensating
    the latency the plug-in reports while it is bypassed, so undelayed audio would arrive early and comb against
    parallel tracks. Fed while processing too, so switching to bypass carries on without a gap.
*/
class DryPath
{
public:
    /** Allocates; the only call that may. */
    void prepare (int numChannels, int latencySamples);
    void release();

    /** Keeps the block's input for a later switch to bypass; leaves the block as it is. */
    void remember (const juce::AudioBuffer<float>& input) noexcept;

    /** Replaces the block by its input delayed by the latency. */
    void delay (juce::AudioBuffer<float>& buffer) noexcept;

private:
    juce::AudioBuffer<float> line;
    int position = 0;
};
} // namespace halvek

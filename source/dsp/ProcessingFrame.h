#pragma once

#include "LiveControls.h"

#include <juce_dsp/juce_dsp.h>

namespace halvek
{
/** The audio path around the tone sections: sub-blocks, control smoothing, 4x oversampling. */
class ProcessingFrame
{
public:
    explicit ProcessingFrame (const LiveControls& controls);
    ~ProcessingFrame();

    /** Builds everything for a rate and block size; returns the latency in host samples. */
    int prepare (double sampleRate, int maximumExpectedSamplesPerBlock, int numChannels);
    void release();
    bool isPrepared() const noexcept { return oversampler != nullptr; }

    void process (juce::AudioBuffer<float>& buffer) noexcept;

private:
    void processSubBlock (juce::AudioBuffer<float>& subBlock) noexcept;

    const LiveControls& controls;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int maxBlockSize = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessingFrame)
};
} // namespace halvek

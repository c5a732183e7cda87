/*
 * Puts the framework's four-times oversampler behind the interface the frame uses, so that its
 * output can serve as a reference. For each block, up fills an inner view, the caller edits the
 * samples behind innerLeft and innerRight, and down filters that same memory back into the host
 * buffers. prepare must come first, since it creates the oversampler.
 */
#pragma once

#include "FourTimesOversampler.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace halvek::test
{
/** The framework's maximum-quality IIR oversampler with integer latency, as the frame used it before its own. */
class JuceReferenceOversampler final : public FourTimesOversampler
{
public:
    float prepare (int maxHostSamples, int numChannels) override
    {
        // The 2 is an exponent: 2 to the power 2 gives 4 times the host rate.
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            static_cast<size_t> (numChannels), 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
        oversampler->initProcessing (static_cast<size_t> (maxHostSamples));
        oversampler->reset();
        silentRight.assign (static_cast<size_t> (factor * maxHostSamples), 0.0f);
        return oversampler->getLatencyInSamples();
    }

    void up (const float* left, const float* right, int numHostSamples) noexcept override
    {
        const float* const pointers[] = { left, right };
        const juce::dsp::AudioBlock<const float> host (pointers, right != nullptr ? 2u : 1u, static_cast<size_t> (numHostSamples));
        inner = oversampler->processSamplesUp (host);
        // innerRight hands out writable memory, so whatever a caller left there in one mono block
        // is cleared for the next.
        if (inner.getNumChannels() == 1)
            std::fill (silentRight.begin(), silentRight.end(), 0.0f);
    }

    float* innerLeft() noexcept override { return inner.getChannelPointer (0); }
    float* innerRight() noexcept override { return inner.getNumChannels() > 1 ? inner.getChannelPointer (1) : silentRight.data(); }

    void down (float* left, float* right, int numHostSamples) noexcept override
    {
        float* const pointers[] = { left, right };
        juce::dsp::AudioBlock<float> host (pointers, right != nullptr ? 2u : 1u, static_cast<size_t> (numHostSamples));
        oversampler->processSamplesDown (host);
    }

private:
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    // A view into the oversampler's own memory; it goes stale when prepare replaces the
    // oversampler.
    juce::dsp::AudioBlock<float> inner;
    std::vector<float> silentRight;
};
} // namespace halvek::test

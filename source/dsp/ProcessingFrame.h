#pragma once

#include "ChannelChain.h"
#include "DisplayAnalysis.h"
#include "DisplayFeed.h"
#include "FourTimesOversampler.h"
#include "HalfBandOversampler.h"
#include "LimiterStage.h"
#include "LiveControls.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace halvek
{
/**
    The audio path: sub-blocks of at most the prepared size, display analysis of the untouched
    input, 25 ms control ramps, 4x oversampling around input gain, the tone sections and output
    gain, then (full finisher) the limiter at the host rate.
*/
class ProcessingFrame
{
public:
    ProcessingFrame (const LiveControls& controls, bool isFullFinisher);
    ProcessingFrame (const LiveControls& controls, bool isFullFinisher, std::unique_ptr<FourTimesOversampler> oversampler);
    ~ProcessingFrame();

    static constexpr double minimumSampleRate = 8000.0;
    static constexpr double maximumSampleRate = 768000.0;
    static constexpr int longestSubBlock = 1 << 18;

    /** Builds everything for a rate and block size; returns the latency in host samples. */
    int prepare (double sampleRate, int maximumExpectedSamplesPerBlock, int numChannels);
    void release();

    void process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept;

    DisplayFeed& getDisplayFeed() noexcept { return displayFeed; }
    const std::atomic<float>& getGainReduction() const noexcept { return gainReduction; }

private:
    void processSubBlock (juce::AudioBuffer<float>& subBlock, juce::AudioPlayHead* playHead) noexcept;
    /** Up 4x; returns which section's filters ran on the way, if any. */
    ChannelChain::FirstFilters upsample (const float* left, const float* right, int numHostSamples) noexcept;
    void processOversampled (float* left, float* right, int numSamples, ChannelChain::FirstFilters filtersRan) noexcept;
    void fillControls (int numSamples) noexcept;
    ChannelChain::Amounts chainAmounts() const noexcept;

    const LiveControls& controls;
    const bool fullFinisher;

    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, ChainSlot::count> controlSmoothers;
    const std::unique_ptr<FourTimesOversampler> oversampler;
    HalfBandOversampler* const halfBand; // the oversampler, when it can run the chain's first filters as it goes
    bool prepared = false;
    ChannelChain chain;
    std::atomic<float> gainReduction { 0.0f };
    DisplayFeed displayFeed;
    DisplayAnalysis displayAnalysis { displayFeed };
    LimiterStage limiterStage;
    int maxBlockSize = 1;
    int oversamplerChannels = 0;

    // Per oversampled sample: the five section amounts, input gain and output gain.
    enum ControlRow { bodyRow, densityRow, tapeRow, gliskRow, attackRow, inputGainRow, outputGainRow, numControlRows };
    std::array<std::vector<float>, numControlRows> controlRows;
    std::array<bool, numControlRows> rowSteady {};

    // The dB conversions cost a power each; they are only redone when their value moved.
    float inputDb = 0.0f, inputGain = 1.0f;
    float outputDb = 0.0f, outputGain = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessingFrame)
};
} // namespace halvek

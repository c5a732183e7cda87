#pragma once

#include "DisplayFeed.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <optional>

namespace halvek
{
/** Fills a DisplayFeed from the input as the host delivered it: decimated history, level, band levels, host position. */
class DisplayAnalysis
{
public:
    explicit DisplayAnalysis (DisplayFeed& feedToFill) : feed (feedToFill) {}

    void prepareDisplayFeed (double sampleRate);

    /** inputGain is given only where the input-clip test applies (the full finisher). */
    void updateDisplayFeed (const juce::AudioBuffer<float>& subBlock, juce::AudioPlayHead* playHead,
                            std::optional<float> inputGain) noexcept;

    int getDecimationStep() const noexcept { return decimationStep; }

private:
    void updateHistory (const juce::AudioBuffer<float>& subBlock) noexcept;
    void updateBandLevels (const juce::AudioBuffer<float>& subBlock) noexcept;
    void updateHostPosition (juce::AudioPlayHead* playHead) noexcept;

    DisplayFeed& feed;

    enum Filter { highPass1, highPass2, lowPass1, lowPass2, bandPass, numFilters };
    std::array<std::array<juce::dsp::IIR::Filter<float>, numFilters>, 2> analysisFilters;

    std::uint32_t historyWrite = 0;
    int decimationPhase = 0;
    int decimationStep = 1;
};
} // namespace halvek

/*
 * Turns each block of input into the numbers the editor draws and publishes them through atomics,
 * so the audio thread takes no lock. prepareDisplayFeed sets the decimation and the filters for a
 * sample rate; after that, updateDisplayFeed runs the history, band level and host position steps
 * on each block. Decimation phase, history index and filter memories carry over between blocks, so
 * blocks must arrive in order. The update counter is raised last, with release order, to tell a
 * reader that the values before it are in place.
 */
#include "DisplayAnalysis.h"

#include "HostSample.h"

namespace halvek
{
namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

void DisplayAnalysis::prepareDisplayFeed (double sampleRate)
{
    // At 48 kHz, 4.8 rounds to a step of 5, giving 9600 picks a second; the floor of 1 keeps the
    // history loop advancing at very low rates.
    decimationStep = std::max (1, static_cast<int> (std::nearbyint (sampleRate / 10000.0)));
    decimationPhase = 0;

    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // The 0.4 factor only matters below 10 kHz, where it keeps the corner under Nyquist: 8 kHz
    // gives 3200 Hz.
    const auto corner = static_cast<float> (std::min (0.4 * sampleRate, 4000.0));
    // Two Butterworth Q pairs: each pair in series is a 4th-order Butterworth response.
    const auto highPassA = Coefficients::makeHighPass (sampleRate, corner, 0.5411961f);
    const auto highPassB = Coefficients::makeHighPass (sampleRate, corner, 1.306563f);
    const auto lowPassA = Coefficients::makeLowPass (sampleRate, 180.0f, 0.5411961f);
    const auto lowPassB = Coefficients::makeLowPass (sampleRate, 180.0f, 1.306563f);
    const auto band = Coefficients::makeBandPass (sampleRate, 1700.0f, 1.1f);

    // Both channels share the coefficient objects, but each filter has its own memory. The reset
    // comes after the assignment because it sizes that memory for the new order, which would
    // otherwise happen on the audio thread.
    for (auto& filters : analysisFilters)
    {
        filters[highPass1].coefficients = highPassA;
        filters[highPass2].coefficients = highPassB;
        filters[lowPass1].coefficients = lowPassA;
        filters[lowPass2].coefficients = lowPassB;
        filters[bandPass].coefficients = band;
        for (auto& filter : filters)
            filter.reset();
    }
}

void DisplayAnalysis::updateDisplayFeed (const juce::AudioBuffer<float>& subBlock, juce::AudioPlayHead* playHead,
                                         std::optional<float> inputGain) noexcept
{
    // An empty block leaves the feed and its counter untouched, and would make the band levels
    // divide by zero.
    if (subBlock.getNumSamples() == 0 || subBlock.getNumChannels() == 0)
        return;

    updateHistory (subBlock);
    updateBandLevels (subBlock);

    if (inputGain.has_value())
    {
        float peak = 0.0f;
        for (int c = 0; c < subBlock.getNumChannels(); ++c)
            peak = std::max (peak, subBlock.getMagnitude (c, 0, subBlock.getNumSamples()));

        // Only ever sets the flag, so a clip stays visible until takeClipEvent clears it. A peak
        // of 0.5 with a gain of 2 reaches 1.0 and counts.
        if (peak * *inputGain >= 1.0f)
            feed.clipEvent.store (true, relaxed);
    }

    updateHostPosition (playHead);
    feed.historyCount.store (historyWrite, relaxed);
    // Must stay the last store: a reader that acquires this count also sees the history and levels
    // written before it.
    feed.updateCount.fetch_add (1, std::memory_order_release);
}

void DisplayAnalysis::updateHistory (const juce::AudioBuffer<float>& subBlock) noexcept
{
    const int n = subBlock.getNumSamples();
    const float* a = subBlock.getReadPointer (0);
    const float* b = subBlock.getReadPointer (subBlock.getNumChannels() > 1 ? 1 : 0);

    float peak = 0.0f, sumOfSquares = 0.0f;
    int picks = 0;
    int position = decimationPhase;

    for (; position < n; position += decimationStep)
    {
        // Keeps the louder channel with its sign, so opposite-phase channels don't cancel as they
        // would in a sum.
        float pick = std::abs (a[position]) >= std::abs (b[position]) ? a[position] : b[position];
        pick = std::isfinite (pick) ? juce::jlimit (-2.0f, 2.0f, pick) : 0.0f;

        // The index runs on without wrapping at 256; since 256 divides 2^32, even its overflow
        // continues at the right slot.
        feed.history[historyWrite % DisplayFeed::historySize].store (pick, relaxed);
        ++historyWrite;

        peak = std::max (peak, std::abs (pick));
        sumOfSquares += pick * pick;
        ++picks;
    }

    // Carries the spacing into the next block. With step 5 and 64 samples the last pick is at 60,
    // position ends at 65, and the next block starts at 1.
    decimationPhase = position - n;

    if (picks > 0)
        feed.signalLevel.store (0.7f * std::sqrt (sumOfSquares / static_cast<float> (picks)) + 0.3f * peak, relaxed);
}

void DisplayAnalysis::updateBandLevels (const juce::AudioBuffer<float>& subBlock) noexcept
{
    const int n = subBlock.getNumSamples();
    const int channels = std::min (subBlock.getNumChannels(), 2);
    float high = 0.0f, low = 0.0f, mid = 0.0f;

    for (int c = 0; c < channels; ++c)
    {
        auto& f = analysisFilters[static_cast<size_t> (c)];
        const float* samples = subBlock.getReadPointer (c);

        for (int i = 0; i < n; ++i)
        {
            // The filters are recursive: a NaN in their memory would stay and spoil later levels
            // too.
            const float v = sanitisedHostSample (samples[i]);
            const float hi = f[highPass2].processSample (f[highPass1].processSample (v));
            const float lo = f[lowPass2].processSample (f[lowPass1].processSample (v));
            const float md = f[bandPass].processSample (v);
            high += hi * hi;
            low += lo * lo;
            mid += md * md;
        }
    }

    // The mean runs over both channels, so an RMS of 0.4 in one channel alone reads about 0.28.
    const auto count = static_cast<float> (channels * n);
    feed.highBandLevel.store (std::sqrt (high / count), relaxed);
    feed.lowBandLevel.store (std::sqrt (low / count), relaxed);
    feed.midBandLevel.store (std::sqrt (mid / count), relaxed);
}

void DisplayAnalysis::updateHostPosition (juce::AudioPlayHead* playHead) noexcept
{
    float bpm = 0.0f, phase = -1.0f;

    if (playHead != nullptr)
    {
        if (const auto position = playHead->getPosition())
        {
            if (const auto tempo = position->getBpm(); tempo.hasValue() && std::isfinite (*tempo) && *tempo > 0.0)
                bpm = static_cast<float> (*tempo);

            // Subtracting the floor also works before the song start: -0.25 becomes 0.75. While
            // stopped the phase stays at -1, though the tempo is still published.
            if (const auto ppq = position->getPpqPosition(); position->getIsPlaying() && ppq.hasValue() && std::isfinite (*ppq))
                phase = static_cast<float> (*ppq - std::floor (*ppq));
        }
    }

    feed.hostBpm.store (bpm, relaxed);
    feed.beatPhase.store (phase, relaxed);
}
} // namespace halvek

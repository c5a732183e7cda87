/*
 * Adds saturated lows to both channels and subtracts part of a band, using filter outputs stored
 * beforehand for each sample. Those come from filterBlock here or, with filtersRan set, from a
 * Filtering the caller has already run over the same samples.
 */
#include "BodySection.h"

#include "FastTanh.h"
#include "SectionFiltering.h"
#include "SectionMath.h"
#include "WideLanes.h"

namespace halvek
{
void BodySection::prepare (double osRate, int maxSamples)
{
    coefficient = oneMinusExp (-juce::MathConstants<double>::twoPi * 135.0 / osRate);
    const auto band = juce::dsp::IIR::Coefficients<float>::makeBandPass (osRate, 410.0f, 1.35f);
    // Filtering feeds left and right twice, so all four lanes need the same band-pass.
    for (size_t lane = 0; lane < BiquadLanes::numLanes; ++lane)
        bandPass.setLane (lane, *band);
    bandPass.reset();
    low = FloatLanes::all (0.0f);
    filtered.assign (BiquadLanes::numLanes * static_cast<size_t> (maxSamples), 0.0f);
}

void BodySection::process (float* left, float* right, const AmountRow& amount, int numSamples, bool filtersRan) noexcept
{
    // The recursive part, both channels' filters in one register.
    if (! filtersRan)
        filterBlock (*this, left, right, numSamples);

    const float* lows = filtered.data();
    // The split follows the prepared size, not numSamples: with maxSamples = 512 the bands start
    // at float 1024.
    const float* bands = filtered.data() + filtered.size() / 2;
    withTerms<termsFor> (amount, [&] (auto termsAt) {
        runVectorised ([&] {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto t = termsAt (i);
                left[i] += t.amount * (fastTanh (3.0f * lows[2 * i]) * t.drive - t.cut * bands[2 * i]);
                right[i] += t.amount * (fastTanh (3.0f * lows[2 * i + 1]) * t.drive - t.cut * bands[2 * i + 1]);
            }
        });
    });
}
} // namespace halvek

/*
 * Filters both channels into a scratch buffer, then mixes a saturated high band and a presence
 * band with the scaled direct signal. The filtering is kept apart because it is recursive, while
 * the mixing is independent from sample to sample. A caller may have run the filters already
 * through startFiltering and finishFiltering.
 */
#include "GliskSection.h"

#include "FastTanh.h"
#include "SectionFiltering.h"
#include "WideLanes.h"

namespace halvek
{
void GliskSection::prepare (double osRate, int maxSamples)
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    const auto highPass = Coefficients::makeHighPass (osRate, 5200.0f);
    const auto bandPass = Coefficients::makeBandPass (osRate, 3300.0f, 0.85f);

    filters.setLane (0, *highPass);
    filters.setLane (1, *highPass);
    filters.setLane (2, *bandPass);
    filters.setLane (3, *bandPass);
    filters.reset();
    // Four floats per sample, so no block may exceed maxSamples.
    filtered.assign (BiquadLanes::numLanes * static_cast<size_t> (maxSamples), 0.0f);
}

void GliskSection::process (float* left, float* right, const AmountRow& amount, int numSamples, bool filtersRan) noexcept
{
    // The recursive part, both channels' filters in one register...
    if (! filtersRan)
        filterBlock (*this, left, right, numSamples);

    // ...then the shaping, which has no memory and vectorises across samples.
    withTerms<termsFor> (amount, [&] (auto termsAt) { runVectorised ([&] { shape (left, right, numSamples, termsAt); }); });
}

template <typename TermsAt>
void GliskSection::shape (float* left, float* right, int numSamples, TermsAt termsAt) noexcept
{
    const float* highs = filtered.data();
    // The split is at half the whole buffer, not at the block length, matching startFiltering.
    const float* bands = filtered.data() + filtered.size() / 2;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = termsAt (i);
        // At amount 0.5 the terms are drive 0.5145, direct 0.92 and presence 0.153.
        left[i] = fastTanh (1.4f * highs[2 * i]) * t.drive + t.direct * left[i] + t.presence * bands[2 * i];
        right[i] = fastTanh (1.4f * highs[2 * i + 1]) * t.drive + t.direct * right[i] + t.presence * bands[2 * i + 1];
    }
}
} // namespace halvek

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
    for (size_t lane = 0; lane < BiquadLanes::numLanes; ++lane)
        bandPass.setLane (lane, *band);
    bandPass.reset();
    low = FloatLanes::all (0.0f);
    filtered.assign (BiquadLanes::numLanes * static_cast<size_t> (maxSamples), 0.0f);
}

void BodySection::process (float* left, float* right, const AmountRow& amount, int numSamples, bool filtersRan) noexcept
{
    constexpr auto stride = BiquadLanes::numLanes;

    // The recursive part, both channels' filters in one register.
    if (! filtersRan)
        filterBlock (*this, left, right, numSamples);

    withTerms<termsFor> (amount, [&] (auto termsAt) {
        runVectorised ([&] {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto t = termsAt (i);
                const float* f = filtered.data() + stride * static_cast<size_t> (i);
                left[i] += t.amount * (fastTanh (3.0f * f[0]) * t.drive - t.cut * f[2]);
                right[i] += t.amount * (fastTanh (3.0f * f[1]) * t.drive - t.cut * f[3]);
            }
        });
    });
}
} // namespace halvek

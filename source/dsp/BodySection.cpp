#include "BodySection.h"

#include "FastTanh.h"
#include "SectionMath.h"

namespace halvek
{
void BodySection::prepare (double osRate, int maxSamples)
{
    coefficient = oneMinusExp (-juce::MathConstants<double>::twoPi * 135.0 / osRate);
    const auto band = juce::dsp::IIR::Coefficients<float>::makeBandPass (osRate, 410.0f, 1.35f);
    for (size_t lane = 0; lane < BiquadLanes::numLanes; ++lane)
        bandPass.setLane (lane, *band);
    bandPass.reset();
    low = {};
    filtered.assign (BiquadLanes::Vector::size() * static_cast<size_t> (maxSamples), 0.0f);
}

void BodySection::process (float* left, float* right, const float* amount, int numSamples) noexcept
{
    constexpr auto stride = BiquadLanes::Vector::size();

    for (int i = 0; i < numSamples; ++i)
    {
        float* f = filtered.data() + stride * static_cast<size_t> (i);
        alignas (16) float in[stride] { left[i], right[i] };
        alignas (16) float band[stride];
        bandPass.process (BiquadLanes::Vector::fromRawArray (in)).copyToRawArray (band);
        onePole (low[0], coefficient, left[i]);
        onePole (low[1], coefficient, right[i]);
        f[0] = low[0];
        f[1] = low[1];
        f[2] = band[0];
        f[3] = band[1];
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const float w = amount[i];
        const float drive = 0.37f + 0.11f * w;
        const float cut = 0.6f - 0.1f * w;
        const float* f = filtered.data() + stride * static_cast<size_t> (i);
        left[i] += w * (fastTanh (3.0f * f[0]) * drive - cut * f[2]);
        right[i] += w * (fastTanh (3.0f * f[1]) * drive - cut * f[3]);
    }
}
} // namespace halvek

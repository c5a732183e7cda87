#include "GliskSection.h"

#include "FastTanh.h"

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
    filtered.assign (BiquadLanes::Vector::size() * static_cast<size_t> (maxSamples), 0.0f);
}

void GliskSection::process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept
{
    constexpr auto stride = BiquadLanes::Vector::size();
    float* lanes = filtered.data();

    // The recursive part, both channels' four filters in one register...
    for (int i = 0; i < numSamples; ++i)
    {
        alignas (16) float in[stride] { left[i], right[i], left[i], right[i] };
        filters.process (BiquadLanes::Vector::fromRawArray (in)).copyToRawArray (lanes + stride * static_cast<size_t> (i));
    }

    // ...then the shaping, which has no memory and vectorises across samples.
    if (amount.steady)
        shape (left, right, numSamples, [terms = termsFor (amount.values[0])] (int) { return terms; });
    else
        shape (left, right, numSamples, [values = amount.values] (int i) { return termsFor (values[i]); });
}

template <typename TermsAt>
void GliskSection::shape (float* left, float* right, int numSamples, TermsAt termsAt) noexcept
{
    constexpr auto stride = BiquadLanes::Vector::size();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = termsAt (i);
        const float* f = filtered.data() + stride * static_cast<size_t> (i);
        left[i] = fastTanh (1.4f * f[0]) * t.drive + t.direct * left[i] + t.presence * f[2];
        right[i] = fastTanh (1.4f * f[1]) * t.drive + t.direct * right[i] + t.presence * f[3];
    }
}
} // namespace halvek

#include "BodySection.h"

#include "FastTanh.h"
#include "SectionMath.h"

namespace halvek
{
void BodySection::prepare (double osRate)
{
    coefficient = oneMinusExp (-juce::MathConstants<double>::twoPi * 135.0 / osRate);
    const auto band = juce::dsp::IIR::Coefficients<float>::makeBandPass (osRate, 410.0f, 1.35f);
    for (size_t lane = 0; lane < BiquadLanes::numLanes; ++lane)
        bandPass.setLane (lane, *band);
    bandPass.reset();
    low = {};
}

void BodySection::process (const Terms& terms, float& left, float& right) noexcept
{
    alignas (16) float in[BiquadLanes::Vector::size()] { left, right };
    alignas (16) float band[BiquadLanes::Vector::size()];
    bandPass.process (BiquadLanes::Vector::fromRawArray (in)).copyToRawArray (band);

    float* samples[] = { &left, &right };
    for (size_t k = 0; k < 2; ++k)
    {
        const float u = *samples[k];
        onePole (low[k], coefficient, u);
        *samples[k] = u + terms.amount * (fastTanh (3.0f * low[k]) * terms.drive - terms.cut * band[k]);
    }
}
} // namespace halvek

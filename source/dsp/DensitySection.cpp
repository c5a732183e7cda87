#include "DensitySection.h"

#include "SectionMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek
{
DensitySection::Terms DensitySection::termsFor (float d) noexcept
{
    const float h = std::max (d - 0.4f, 0.0f);
    return { d * std::sqrt (d), unitClamp ((d - 0.36f) / 0.14f), unitClamp (4.0f * (d - 0.5f)), h,
             juce::Decibels::decibelsToGain (-6.2f * h) };
}

void DensitySection::prepare (double osRate)
{
    coefficient = oneMinusExp (-juce::MathConstants<double>::twoPi * 4100.0 / osRate);
    low = {};
}

float DensitySection::process (const Terms& t, std::size_t channel, float u) noexcept
{
    const float c = std::max (1.0f - std::abs (u), 0.0f);
    float& edge = low[channel];
    onePole (edge, coefficient, u);

    const float o = u + t.l * (1.33f + 0.43f * t.n * (1.0f - 0.8f * t.i)) * (1.0f - 0.44f * t.h) * u * c * c;
    const float p = unitClamp ((std::abs (o) - 0.27f) / 0.3f);
    return (o + t.l * (0.12f + 0.58f * t.n) * (o - edge)) * (1.0f + 0.44f * t.l * t.n * p) * t.makeup;
}
} // namespace halvek

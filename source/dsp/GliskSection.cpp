#include "GliskSection.h"

namespace halvek
{
GliskSection::Terms GliskSection::termsFor (float a) noexcept
{
    const float g = std::max (a - 0.3f, 0.0f);
    return { a * (0.96f + 0.33f * a - 0.48f * g), 1.0f - 0.08f * std::min (8.0f * a, 1.0f), 0.43f * a - 0.31f * g };
}

void GliskSection::prepare (double osRate)
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    const auto highPass = Coefficients::makeHighPass (osRate, 5200.0f);
    const auto bandPass = Coefficients::makeBandPass (osRate, 3300.0f, 0.85f);

    filters.setLane (0, *highPass);
    filters.setLane (1, *highPass);
    filters.setLane (2, *bandPass);
    filters.setLane (3, *bandPass);
    filters.reset();
}
} // namespace halvek

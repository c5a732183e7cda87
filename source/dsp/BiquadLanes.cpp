#include "BiquadLanes.h"

namespace halvek
{
void BiquadLanes::setLane (size_t lane, const juce::dsp::IIR::Coefficients<float>& coefficients) noexcept
{
    jassert (lane < numLanes && coefficients.getFilterOrder() == 2);
    const auto* c = coefficients.coefficients.begin();
    b0.set (lane, c[0]);
    b1.set (lane, c[1]);
    b2.set (lane, c[2]);
    a1.set (lane, c[3]);
    a2.set (lane, c[4]);
}

void BiquadLanes::reset() noexcept
{
    state1 = Vector::expand (0.0f);
    state2 = Vector::expand (0.0f);
}
} // namespace halvek

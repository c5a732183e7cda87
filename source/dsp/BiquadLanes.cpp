/*
 * Sets the coefficients of one filter lane at a time and clears the memories of all four together.
 */
#include "BiquadLanes.h"

namespace halvek
{
void BiquadLanes::setLane (size_t lane, const juce::dsp::IIR::Coefficients<float>& coefficients) noexcept
{
    jassert (lane < numLanes && coefficients.getFilterOrder() == 2);
    const auto* c = coefficients.coefficients.begin();
    for (size_t k = 0; k < 5; ++k)
        lanes[k][lane] = c[k];

    // Each register spans all lanes, so it is reloaded from the table, which keeps the other
    // lanes' coefficients.
    b0 = FloatLanes::load (lanes[0]);
    b1 = FloatLanes::load (lanes[1]);
    b2 = FloatLanes::load (lanes[2]);
    a1 = FloatLanes::load (lanes[3]);
    a2 = FloatLanes::load (lanes[4]);
}

void BiquadLanes::reset() noexcept
{
    state1 = state2 = FloatLanes::all (0.0f);
}
} // namespace halvek

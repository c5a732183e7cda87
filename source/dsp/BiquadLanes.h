#pragma once

#include <juce_dsp/juce_dsp.h>

namespace halvek
{
/**
    Four independent second-order filters run as the lanes of one SIMD register, so both
    channels' filters advance together. Each lane computes exactly what
    juce::dsp::IIR::Filter<float> computes (transposed direct form II).
*/
class BiquadLanes
{
public:
    using Vector = juce::dsp::SIMDRegister<float>;
    static constexpr size_t numLanes = 4;
    static_assert (Vector::size() >= numLanes, "needs four float lanes");

    void setLane (size_t lane, const juce::dsp::IIR::Coefficients<float>& coefficients) noexcept;
    void reset() noexcept;

    Vector process (Vector input) noexcept
    {
        const auto output = b0 * input + state1;
        state1 = b1 * input - a1 * output + state2;
        state2 = b2 * input - a2 * output;
        return output;
    }

private:
    Vector b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    Vector state1 {}, state2 {};
};
} // namespace halvek

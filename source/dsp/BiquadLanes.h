#pragma once

#include "FloatLanes.h"

#include <juce_dsp/juce_dsp.h>

namespace halvek
{
/**
    Four independent second-order filters run as the lanes of one register, so both channels'
    filters advance together. Each lane is juce::dsp::IIR::Filter<float>'s transposed direct form
    II, with the first state's sum regrouped to shorten the chain from one output to the next.
*/
class BiquadLanes
{
public:
    static constexpr size_t numLanes = 4;

    void setLane (size_t lane, const juce::dsp::IIR::Coefficients<float>& coefficients) noexcept;
    void reset() noexcept;

    FloatLanes process (FloatLanes input) noexcept
    {
        const auto output = b0 * input + state1;
        state1 = (b1 * input + state2) - a1 * output;
        state2 = b2 * input - a2 * output;
        return output;
    }

private:
    float lanes[5][numLanes] {}; // b0, b1, b2, a1, a2 of each lane
    FloatLanes b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    FloatLanes state1 {}, state2 {};
};
} // namespace halvek

#pragma once

#include "BiquadLanes.h"

#include <array>

namespace halvek
{
/** Weight: saturated lows from a 135 Hz one-pole, with part of the 410 Hz band taken out. */
class BodySection
{
public:
    struct Terms
    {
        float amount = 0.0f, drive = 0.0f, cut = 0.0f;
    };

    static Terms termsFor (float w) noexcept { return { w, 0.37f + 0.11f * w, 0.6f - 0.1f * w }; }

    void prepare (double osRate);
    void process (const Terms& terms, float& left, float& right) noexcept;

private:
    float coefficient = 0.0f;
    std::array<float, 2> low {};
    BiquadLanes bandPass; // lanes: left, right
};
} // namespace halvek

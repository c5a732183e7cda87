#pragma once

#include "BiquadLanes.h"

#include <array>
#include <vector>

namespace halvek
{
/** Weight: saturated lows from a 135 Hz one-pole, with part of the 410 Hz band taken out. */
class BodySection
{
public:
    void prepare (double osRate, int maxSamples);

    /** Both channels in place, each amount > 0. */
    void process (float* left, float* right, const float* amount, int numSamples) noexcept;

private:
    float coefficient = 0.0f;
    std::array<float, 2> low {};
    BiquadLanes bandPass; // lanes: left, right
    std::vector<float> filtered; // per sample: low left, low right, band left, band right
};
} // namespace halvek

#pragma once

#include "BiquadLanes.h"
#include "SectionRuns.h"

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
    void process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept;

private:
    struct Terms
    {
        float amount, drive, cut;
    };

    static forcedinline Terms termsFor (float w) noexcept { return { w, 0.37f + 0.11f * w, 0.6f - 0.1f * w }; }

    float coefficient = 0.0f;
    FloatLanes low {}; // the one-pole of each channel in lanes 0 and 1
    BiquadLanes bandPass; // lanes: left, right
    std::vector<float> filtered; // per sample: low left, low right, band left, band right
};
} // namespace halvek

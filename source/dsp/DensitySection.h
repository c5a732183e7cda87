#pragma once

#include "SectionRuns.h"

#include <array>
#include <vector>

namespace halvek
{
/** Ignite: level-dependent thickening with a 4.1 kHz edge lift, tamed by make-up at high settings. */
class DensitySection
{
public:
    void prepare (double osRate, int maxSamples);

    /** Both channels in place, each amount > 0. */
    void process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept;

private:
    float coefficient = 0.0f;
    std::array<float, 2> low {};
    std::array<std::vector<float>, 3> scratch; // per sample: edge left, edge right, make-up

    // The make-up costs a power; it is only recomputed when the amount moves.
    float makeupAmount = -1.0f, makeup = 1.0f;
};
} // namespace halvek

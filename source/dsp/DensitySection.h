#pragma once

#include "SectionMath.h"
#include "SectionRuns.h"

#include <juce_core/juce_core.h>

#include <array>

namespace halvek
{
/** Ignite: level-dependent thickening with a 4.1 kHz edge lift, tamed by make-up at high settings. */
class DensitySection
{
public:
    /** The parts of the shape that depend on the amount d alone, grouped as the shape multiplies them. */
    struct Terms
    {
        float thickening, edgeGain, presence;
    };

    static forcedinline Terms termsFor (float d) noexcept
    {
        const float l = d * std::sqrt (d);
        const float n = unitClamp ((d - 0.36f) / 0.14f);
        const float lift = unitClamp (4.0f * (d - 0.5f));
        const float h = std::max (d - 0.4f, 0.0f);
        return { l * (1.33f + 0.43f * n * (1.0f - 0.8f * lift)) * (1.0f - 0.44f * h), l * (0.12f + 0.58f * n), 0.44f * l * n };
    }

    void prepare (double osRate);

    /** Both channels in place, each amount > 0. */
    void process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept;

private:
    float coefficient = 0.0f;
    std::array<float, 2> low {};

    // The make-up costs a power; it is only recomputed when the amount moves.
    float makeupAmount = -1.0f, makeup = 1.0f;
};
} // namespace halvek

#pragma once

#include "FastTanh.h"

namespace halvek
{
/** Heat: tanh compression with its small-signal gain, fading out the odd harmonics of the dry path. */
struct TapeSection
{
    struct Terms
    {
        float amount = 0.0f, k = 1.0f, m = 1.0f;
    };

    static Terms termsFor (float t) noexcept { return { t, 1.0f + 0.85f * t, 1.0f + t * (0.68f - 0.14f * t) }; }

    static float process (const Terms& terms, float u) noexcept
    {
        return fastTanh (terms.k * u) * terms.m / terms.k + (u - fastTanh (u)) * (1.0f - terms.amount);
    }
};
} // namespace halvek

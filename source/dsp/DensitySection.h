#pragma once

#include <array>
#include <cstddef>

namespace halvek
{
/** Ignite: level-dependent thickening with a 4.1 kHz edge lift, tamed by make-up at high settings. */
class DensitySection
{
public:
    struct Terms
    {
        float l = 0.0f, n = 0.0f, i = 0.0f, h = 0.0f, makeup = 1.0f;
    };

    static Terms termsFor (float d) noexcept;

    void prepare (double osRate);

    float process (const Terms& terms, std::size_t channel, float u) noexcept;

private:
    float coefficient = 0.0f;
    std::array<float, 2> low {};
};
} // namespace halvek

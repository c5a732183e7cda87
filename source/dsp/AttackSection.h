#pragma once

#include <array>
#include <cstddef>

namespace halvek
{
/** Punch: transient gain from a fast/slow envelope pair, with level gates that follow the chain's input. */
class AttackSection
{
public:
    struct Terms
    {
        float p = 0.0f, e = 0.0f, s = 0.0f, z = 1.0f, b = 0.0f, ceilingShape = 0.0f;
    };

    static Terms termsFor (float p) noexcept;

    /** E, which also lowers the output gain as the section opens. */
    static float strength (float p) noexcept;

    void prepare (double osRate);

    /** u: this section's input; x: the chain's input on the same channel. */
    float process (const Terms& terms, std::size_t channel, float u, float x) noexcept;

private:
    float fastCoeff = 0.0f, slowCoeff = 0.0f, levelCoeff = 0.0f;

    struct Memories
    {
        float fast = 0.0f, slow = 0.0f, level = 0.0f;
    };
    std::array<Memories, 2> memories {};
};
} // namespace halvek

#pragma once

#include "SectionRuns.h"

#include <array>
#include <vector>

namespace halvek
{
/** Punch: transient gain from a fast/slow envelope pair, with level gates that follow the chain's input. */
class AttackSection
{
public:
    /** E, which also lowers the output gain as the section opens. */
    static float strength (float p) noexcept;

    void prepare (double osRate, int maxSamples);

    /** Both channels in place, each amount > 0; chainInput is the chain's input on the same channels. */
    void process (float* left, float* right, const float* chainInputLeft, const float* chainInputRight,
                  const AmountRow& amount, int numSamples) noexcept;

private:
    float fastCoeff = 0.0f, slowCoeff = 0.0f, levelCoeff = 0.0f;

    struct Memories
    {
        float fast = 0.0f, slow = 0.0f, level = 0.0f;
    };
    std::array<Memories, 2> memories {};
    // Per channel: both envelopes, and the level memory before its update, for each sample.
    std::array<std::vector<float>, 6> envelopes;
};
} // namespace halvek

#pragma once

#include "FloatLanes.h"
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

    FloatLanes envelopeMemory {}; // fast left, fast right, slow left, slow right
    FloatLanes levelMemory {};    // left, right
    // For each sample: fast left and right, slow left and right, and the level memories before their update.
    std::array<std::vector<float>, 6> envelopes;
};
} // namespace halvek

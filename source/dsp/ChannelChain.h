#pragma once

#include "AttackSection.h"
#include "BodySection.h"
#include "DensitySection.h"
#include "GliskSection.h"
#include "SectionRuns.h"

#include <vector>

namespace halvek
{
/**
    The five tone sections in chain order. Each section runs over the whole oversampled block
    before the next one starts: a section depends only on its own input and memories, so this
    gives the same samples as running the chain sample by sample, with far less overhead.
*/
class ChannelChain
{
public:
    /** Per-sample amounts (0..1) of the five sections, numSamples each. */
    struct Amounts
    {
        AmountRow body, density, tape, glisk, attack;
    };

    void prepareSections (double osRate, int maxSamples);

    /** Channel 0 and channel 1 in place (for a mono bus, right is scratch holding zeros). */
    void process (float* left, float* right, const Amounts& amounts, int numSamples) noexcept;

private:
    BodySection body;
    DensitySection density;
    GliskSection glisk;
    AttackSection attack;
    std::vector<float> chainInput; // left then right: the Attack gates follow the chain's input
};
} // namespace halvek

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

    /**
        A section whose filters take the chain's input can run them as the oversampler makes that
        input: the first section that runs, if it runs for every sample of the block (Body, or Glisk
        with nothing before it).
    */
    enum class FirstFilters
    {
        none,
        body,
        glisk
    };

    static FirstFilters firstFilters (const Amounts& amounts, int numSamples) noexcept;

    /** Calls upsample (each) with the section's Filtering as each; process is then told they ran. */
    template <typename Upsample>
    void upsampleThrough (FirstFilters which, Upsample&& upsample) noexcept
    {
        const auto through = [&upsample] (auto& section) {
            auto filtering = section.startFiltering();
            upsample (filtering);
            section.finishFiltering (filtering);
        };

        if (which == FirstFilters::body)
            through (body);
        else if (which == FirstFilters::glisk)
            through (glisk);
    }

    /** Channel 0 and channel 1 in place (for a mono bus, right is scratch holding zeros). */
    void process (float* left, float* right, const Amounts& amounts, int numSamples,
                  FirstFilters filtersRan = FirstFilters::none) noexcept;

private:
    BodySection body;
    DensitySection density;
    GliskSection glisk;
    AttackSection attack;
    std::vector<float> chainInput; // left then right: the Attack gates follow the chain's input
};
} // namespace halvek

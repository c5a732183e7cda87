/*
 * Runs the five sections one after another over the block, in place, each only where its amount is
 * active. A caller can ask firstFilters which section may filter during upsampling, run
 * upsampleThrough with the answer, and then hand that answer to process. All of this has to use
 * the same amounts and numSamples, or a section would read filter outputs that don't belong to its
 * samples.
 */
#include "ChannelChain.h"

#include "TapeSection.h"

#include <algorithm>

namespace halvek
{
void ChannelChain::prepareSections (double osRate, int maxSamples)
{
    body.prepare (osRate, maxSamples);
    density.prepare (osRate);
    glisk.prepare (osRate, maxSamples);
    attack.prepare (osRate, maxSamples);
    chainInput.assign (2 * static_cast<size_t> (maxSamples), 0.0f);
}

ChannelChain::FirstFilters ChannelChain::firstFilters (const Amounts& amounts, int numSamples) noexcept
{
    if (activeThroughout (amounts.body, numSamples))
        return FirstFilters::body;

    // Any earlier section active even for part of the block would change what Glisk's filters must
    // take in.
    const bool glisksInputIsTheChains = ! anyActive (amounts.body, numSamples) && ! anyActive (amounts.density, numSamples)
                                        && ! anyActive (amounts.tape, numSamples);
    if (glisksInputIsTheChains && activeThroughout (amounts.glisk, numSamples))
        return FirstFilters::glisk;

    return FirstFilters::none;
}

void ChannelChain::process (float* left, float* right, const Amounts& amounts, int numSamples, FirstFilters filtersRan) noexcept
{
    float* inputLeft = chainInput.data();
    float* inputRight = inputLeft + chainInput.size() / 2;

    // Copied before Body runs, because the sections overwrite left and right. Without Attack
    // nothing reads the copy, so it is skipped.
    if (anyActive (amounts.attack, numSamples))
    {
        std::copy (left, left + numSamples, inputLeft);
        std::copy (right, right + numSamples, inputRight);
    }

    // Filters run ahead store their output from sample 0 of the block, which fits here because
    // firstFilters picks a section only when it is active throughout.
    forEachActiveRun (amounts.body, numSamples, [&] (int start, int count) {
        body.process (left + start, right + start, from (amounts.body, start), count, filtersRan == FirstFilters::body);
    });
    forEachActiveRun (amounts.density, numSamples, [&] (int start, int count) {
        density.process (left + start, right + start, from (amounts.density, start), count);
    });
    forEachActiveRun (amounts.tape, numSamples, [&] (int start, int count) {
        TapeSection::process (left + start, right + start, from (amounts.tape, start), count);
    });
    forEachActiveRun (amounts.glisk, numSamples, [&] (int start, int count) {
        glisk.process (left + start, right + start, from (amounts.glisk, start), count, filtersRan == FirstFilters::glisk);
    });
    forEachActiveRun (amounts.attack, numSamples, [&] (int start, int count) {
        attack.process (left + start, right + start, inputLeft + start, inputRight + start, from (amounts.attack, start), count);
    });
}
} // namespace halvek

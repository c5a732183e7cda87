#pragma once

#include "FloatLanes.h"

namespace halvek
{
/**
    Runs a section's filtering (startFiltering, a Filtering called per sample, finishFiltering) over
    a block of both channels: the way a block is filtered when its filters did not already run as
    the oversampler made it.
*/
template <typename Section>
void filterBlock (Section& section, const float* left, const float* right, int numSamples) noexcept
{
    // A local copy keeps the filters' memories in registers for the whole loop.
    auto filtering = section.startFiltering();
    for (int i = 0; i < numSamples; ++i)
        filtering (i, FloatLanes::of (left[i], right[i], left[i], right[i]));
    section.finishFiltering (filtering);
}
} // namespace halvek

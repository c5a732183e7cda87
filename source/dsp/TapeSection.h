#pragma once

#include "SectionRuns.h"

namespace halvek
{
/** Heat: tanh compression with its small-signal gain, fading out the odd harmonics of the dry path. */
struct TapeSection
{
    /** Both channels in place, each amount > 0; the section has no memory. */
    static void process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept;
};
} // namespace halvek

#pragma once

#include <algorithm>

namespace halvek
{
/** A section's amount for each sample of a block; steady when every value is the same. */
struct AmountRow
{
    const float* values;
    bool steady;
};

/** Whether the section runs for any sample of the block. */
inline bool anyActive (const AmountRow& row, int numSamples)
{
    if (row.steady)
        return numSamples > 0 && row.values[0] > 0.0f;

    return std::any_of (row.values, row.values + numSamples, [] (float amount) { return amount > 0.0f; });
}

/**
    Calls process (start, count) for each stretch of samples whose amount is above 0. A section
    skips the rest, which leaves its memories frozen (a NaN amount counts as not above 0).
*/
template <typename Process>
void forEachActiveRun (const AmountRow& row, int numSamples, Process&& process)
{
    const float* amount = row.values;

    if (row.steady)
    {
        if (numSamples > 0 && amount[0] > 0.0f)
            process (0, numSamples);
        return;
    }

    int i = 0;
    while (i < numSamples)
    {
        while (i < numSamples && ! (amount[i] > 0.0f))
            ++i;

        const int start = i;
        while (i < numSamples && amount[i] > 0.0f)
            ++i;

        if (i > start)
            process (start, i - start);
    }
}
} // namespace halvek

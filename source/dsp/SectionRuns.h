#pragma once

#include <algorithm>

namespace halvek
{
/** A section's amount for each sample of a block; steady when every value is the same, and then only the first is kept. */
struct AmountRow
{
    const float* values;
    bool steady;
};

/** The row from sample start on. */
inline AmountRow from (const AmountRow& row, int start) noexcept
{
    return row.steady ? row : AmountRow { row.values + start, false };
}

/**
    Calls shape (termsAt) where termsAt (i) gives the section's terms for sample i: worked out once for a
    steady row, per sample for a ramp. The terms are the parts of a section's formula that depend on its
    amount alone, so either way every sample sees the same values.
*/
template <auto termsFor, typename Shape>
void withTerms (const AmountRow& amount, Shape&& shape)
{
    if (amount.steady)
        shape ([terms = termsFor (amount.values[0])] (int) { return terms; });
    else
        shape ([values = amount.values] (int i) { return termsFor (values[i]); });
}

/** Whether the section runs for any sample of the block. */
inline bool anyActive (const AmountRow& row, int numSamples)
{
    if (row.steady)
        return numSamples > 0 && row.values[0] > 0.0f;

    return std::any_of (row.values, row.values + numSamples, [] (float amount) { return amount > 0.0f; });
}

/** Whether the section runs for every sample of the block, as one run. */
inline bool activeThroughout (const AmountRow& row, int numSamples)
{
    if (row.steady)
        return numSamples > 0 && row.values[0] > 0.0f;

    return numSamples > 0 && std::all_of (row.values, row.values + numSamples, [] (float amount) { return amount > 0.0f; });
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

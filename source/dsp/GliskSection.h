#pragma once

#include "BiquadLanes.h"
#include "SectionRuns.h"

#include <vector>

namespace halvek
{
/** Air: a tanh-saturated copy of the band above 5.2 kHz and a 3.3 kHz presence band over a lowered direct signal. */
class GliskSection
{
public:
    struct Terms
    {
        float drive = 0.0f, direct = 1.0f, presence = 0.0f;
    };

    static forcedinline Terms termsFor (float a) noexcept
    {
        const float g = a - 0.3f > 0.0f ? a - 0.3f : 0.0f;
        const float eight = 8.0f * a < 1.0f ? 8.0f * a : 1.0f;
        return { a * (0.96f + 0.33f * a - 0.48f * g), 1.0f - 0.08f * eight, 0.43f * a - 0.31f * g };
    }

    void prepare (double osRate, int maxSamples);

    /**
        The filters' recursion, one sample at a time in order: its left and right in lanes 0 and 1
        and again in 2 and 3. A block filtered this way goes to process with filtersRan set.
    */
    struct Filtering
    {
        BiquadLanes bank;
        float* highs;
        float* bands;

        forcedinline void operator() (int i, FloatLanes input) noexcept
        {
            bank.process (input).storePairs (highs + 2 * i, bands + 2 * i);
        }
    };

    Filtering startFiltering() noexcept { return { filters, filtered.data(), filtered.data() + filtered.size() / 2 }; }
    void finishFiltering (const Filtering& filtering) noexcept { filters = filtering.bank; }

    /** Both channels in place, each amount > 0; the filters of a channel only ever see that channel. */
    void process (float* left, float* right, const AmountRow& amount, int numSamples, bool filtersRan) noexcept;

private:
    template <typename TermsAt>
    forcedinline void shape (float* left, float* right, int numSamples, TermsAt termsAt) noexcept;

    // Lanes: high-pass left, high-pass right, band-pass left, band-pass right.
    BiquadLanes filters;
    std::vector<float> filtered; // the high-pass's left and right of each sample, then the band-pass's
};
} // namespace halvek

#pragma once

#include "BiquadLanes.h"
#include "SectionRuns.h"

#include <array>
#include <vector>

namespace halvek
{
/** Weight: saturated lows from a 135 Hz one-pole, with part of the 410 Hz band taken out. */
class BodySection
{
public:
    void prepare (double osRate, int maxSamples);

    /**
        The filters' recursion, one sample at a time in order: its left and right in lanes 0 and 1
        and again in 2 and 3. A block filtered this way goes to process with filtersRan set.
    */
    struct Filtering
    {
        BiquadLanes band;
        FloatLanes lows, lowCoefficient;
        float* lowRow;
        float* bandRow;

        forcedinline void operator() (int i, FloatLanes input) noexcept
        {
            const auto bands = band.process (input);
            lows = lows + lowCoefficient * (input - lows);
            lows.lowHalvesWith (bands).storePairs (lowRow + 2 * i, bandRow + 2 * i);
        }
    };

    Filtering startFiltering() noexcept
    {
        return { bandPass, low, FloatLanes::all (coefficient), filtered.data(), filtered.data() + filtered.size() / 2 };
    }
    void finishFiltering (const Filtering& filtering) noexcept
    {
        bandPass = filtering.band;
        low = filtering.lows;
    }

    /** Both channels in place, each amount > 0. */
    void process (float* left, float* right, const AmountRow& amount, int numSamples, bool filtersRan) noexcept;

private:
    struct Terms
    {
        float amount, drive, cut;
    };

    static forcedinline Terms termsFor (float w) noexcept { return { w, 0.37f + 0.11f * w, 0.6f - 0.1f * w }; }

    float coefficient = 0.0f;
    FloatLanes low {}; // the one-pole of each channel in lanes 0 and 1
    BiquadLanes bandPass; // lanes: left, right
    std::vector<float> filtered; // the lows' left and right of each sample, then the band's
};
} // namespace halvek

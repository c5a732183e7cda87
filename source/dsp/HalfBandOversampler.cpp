#include "HalfBandOversampler.h"

#include "HalfBandDesign.h"

#include <cassert>
#include <cmath>

namespace halvek
{
namespace
{
    template <typename Cascade>
    void load (Cascade& cascade, const HalfBandDesign& design)
    {
        assert (design.direct.size() == Cascade::directSections && design.delayed.size() == Cascade::delayedSections);
        cascade.setCoefficients (design.direct.data(), design.delayed.data());
    }

    /** The first-order Thiran coefficient for a delay the way a delay line with room for 8 samples sets it. */
    float thiranCoefficient (float delay)
    {
        delay = std::clamp (delay, 0.0f, 8.0f);
        int whole = static_cast<int> (std::floor (delay));
        float fraction = delay - static_cast<float> (whole);

        if (fraction < 0.618f && whole >= 1)
        {
            fraction++;
            whole--;
        }

        // Every delay the fractional compensation asks for is below 1.618 samples, all of it in the allpass.
        assert (whole == 0);
        return (1 - fraction) / (1 + fraction);
    }
} // namespace

float HalfBandOversampler::prepare (int maxHostSamples, int)
{
    // The maximum-quality stages: the first (host rate to 2x) narrower and deeper than the second.
    const auto firstUpDesign = HalfBandDesign::make (0.10f * 0.5f, -90.0f);
    const auto firstDownDesign = HalfBandDesign::make (0.12f * 0.5f, -75.0f);
    const auto secondUpDesign = HalfBandDesign::make (0.10f, -80.0f);
    const auto secondDownDesign = HalfBandDesign::make (0.12f, -65.0f);

    load (firstUp, firstUpDesign);
    load (secondUp, secondUpDesign);
    load (secondDown, secondDownDesign);
    load (firstDown, firstDownDesign);

    // Each stage's delay counts at its own rate; the fraction of a host sample left over is made up
    // to a whole one (to two when that would take less than 0.618 of a sample, which the allpass does poorly).
    const float firstStage = firstUpDesign.lowFrequencyDelay + firstDownDesign.lowFrequencyDelay;
    const float secondStage = secondUpDesign.lowFrequencyDelay + secondDownDesign.lowFrequencyDelay;
    const float latency = firstStage / 2.0f + secondStage / 4.0f;

    float fractionalDelay = 1.0f - (latency - std::floor (latency));
    if (fractionalDelay == 1.0f)
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;

    compensating = fractionalDelay > 0.0f;
    thiranAlpha = FloatLanes::all (thiranCoefficient (fractionalDelay));

    const auto hostSamples = static_cast<size_t> (std::max (1, maxHostSamples));
    twice.assign (2 * 2 * hostSamples, 0.0f);
    inner.assign (2 * factor * hostSamples, 0.0f);
    silence.assign (hostSamples, 0.0f);
    reset();

    return latency + fractionalDelay;
}

void HalfBandOversampler::reset() noexcept
{
    firstUp.reset();
    secondUp.reset();
    secondDown.reset();
    firstDown.reset();
    secondDownDelayed = firstDownDelayed = FloatLanes::all (0.0f);
    thiranInput = thiranOutput = FloatLanes::all (0.0f);
}

void HalfBandOversampler::up (const float* left, const float* right, int numHostSamples) noexcept
{
    if (right == nullptr)
        right = silence.data();

    float* two = twice.data();

    // Local copies keep each cascade's memories in registers for the whole loop.
    auto first = firstUp;
    for (int i = 0; i < numHostSamples; ++i)
        first.process (FloatLanes::of (left[i], right[i], left[i], right[i])).store (two + 4 * i);
    first.snapToZero();
    firstUp = first;

    float* outLeft = innerLeft();
    float* outRight = innerRight();

    auto second = secondUp;
    for (int j = 0; j < 2 * numHostSamples; ++j)
    {
        const float l = two[2 * j], r = two[2 * j + 1];
        second.process (FloatLanes::of (l, r, l, r)).middleSwapped().storePairs (outLeft + 2 * j, outRight + 2 * j);
    }
    second.snapToZero();
    secondUp = second;
}

void HalfBandOversampler::down (float* left, float* right, int numHostSamples) noexcept
{
    const auto half = FloatLanes::all (0.5f);
    float* two = twice.data();
    const float* inLeft = innerLeft();
    const float* inRight = innerRight();

    auto second = secondDown;
    auto delayed = secondDownDelayed;
    for (int j = 0; j < 2 * numHostSamples; ++j)
    {
        const auto paths = second.process (FloatLanes::pairs (inLeft + 2 * j, inRight + 2 * j).middleSwapped());
        const auto average = (delayed.highHalfDown() + paths) * half;
        two[2 * j] = average.lane0();
        two[2 * j + 1] = average.lane1();
        delayed = paths;
    }
    second.snapToZero();
    secondDown = second;
    secondDownDelayed = delayed;

    auto first = firstDown;
    delayed = firstDownDelayed;
    auto thiranIn = thiranInput, thiranOut = thiranOutput;
    for (int i = 0; i < numHostSamples; ++i)
    {
        const auto paths = first.process (FloatLanes::load (two + 4 * i));
        auto output = (delayed.highHalfDown() + paths) * half;
        delayed = paths;

        if (compensating)
        {
            const auto compensated = thiranIn + thiranAlpha * (output - thiranOut);
            thiranIn = output;
            thiranOut = compensated;
            output = compensated;
        }

        left[i] = output.lane0();
        if (right != nullptr)
            right[i] = output.lane1();
    }
    first.snapToZero();
    firstDown = first;
    firstDownDelayed = delayed;
    thiranInput = thiranIn;
    thiranOutput = thiranOut;
}
} // namespace halvek

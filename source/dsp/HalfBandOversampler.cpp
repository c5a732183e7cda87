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

void HalfBandOversampler::down (float* left, float* right, int numHostSamples) noexcept
{
    const auto half = FloatLanes::all (0.5f);
    const float* inLeft = innerLeft();
    const float* inRight = innerRight();

    auto second = secondDown;
    auto secondDelayed = secondDownDelayed;
    auto first = firstDown;
    auto firstDelayed = firstDownDelayed;
    auto thiranIn = thiranInput, thiranOut = thiranOutput;

    // A 2x sample, left and right in lanes 0 and 1.
    const auto halve = [&] (int j) {
        const auto paths = second.process (FloatLanes::pairs (inLeft + 2 * j, inRight + 2 * j).middleSwapped());
        const auto average = (secondDelayed.highHalfDown() + paths) * half;
        secondDelayed = paths;
        return average;
    };

    // Host sample i from its two 2x samples in lanes 0 and 1, then 2 and 3.
    const auto toHost = [&] (FloatLanes twiceRate, int i) {
        const auto paths = first.process (twiceRate);
        auto output = (firstDelayed.highHalfDown() + paths) * half;
        firstDelayed = paths;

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
    };

    // As on the way up, the stages run side by side: the second one host sample ahead of the first.
    FloatLanes pending {};
    for (int i = 0; i < numHostSamples; ++i)
    {
        const auto earlier = halve (2 * i);
        const auto made = earlier.lowHalvesWith (halve (2 * i + 1));
        if (i > 0)
            toHost (pending, i - 1);
        pending = made;
    }
    if (numHostSamples > 0)
        toHost (pending, numHostSamples - 1);

    second.snapToZero();
    secondDown = second;
    secondDownDelayed = secondDelayed;
    first.snapToZero();
    firstDown = first;
    firstDownDelayed = firstDelayed;
    thiranInput = thiranIn;
    thiranOutput = thiranOut;
}
} // namespace halvek

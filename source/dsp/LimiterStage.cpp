/*
 * Runs planar audio through an interleaved limiter engine and turns whatever it throws into a
 * bypass. After prepare has sized the buffer and set up the engine, beginSubBlock has to precede
 * process for each sub-block: it pushes changed control values and clears the meters process reads
 * afterwards, and its result is what process takes as active. The available flag ties them
 * together, for once it drops both calls return early until a later prepare succeeds.
 */
#include "LimiterStage.h"

#include <LimiterControls.h>

#include <cmath>

namespace halvek
{
namespace
{
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    std::int32_t roundHalfEven (float v) noexcept { return static_cast<std::int32_t> (std::nearbyint (v)); }
} // namespace

void LimiterStage::prepare (double sampleRate, int numChannels, int maxBlockSize)
{
    // A negative count becomes 0 here, as the unsigned cast would otherwise wrap it to a huge one.
    limiterChannels = static_cast<std::uint32_t> (std::max (0, numChannels));
    interleaveBuffer.assign (limiterChannels * static_cast<size_t> (maxBlockSize), 0.0f);
    limiterWasActive = false;

    try
    {
        limiter.prepare (sampleRate, limiterChannels, static_cast<std::uint64_t> (maxBlockSize));
        limiter.setControl (LimiterControl::reconstruction, 0);
        limiter.setControl (LimiterControl::ditherOff, 1);
        available = true;
    }
    catch (const std::exception&)
    {
        available = false;
    }
}

bool LimiterStage::beginSubBlock (const LiveControls& controls) noexcept
{
    if (! available)
        return false;

    const bool active = LiveControls::isOn (controls.limiterEnabled);

    try
    {
        if (active)
        {
            // Only the step from off to on resets the engine, so it does not resume with state
            // from before the pause; a limiter that stays on keeps its state across sub-blocks.
            if (! limiterWasActive)
                limiter.reset();

            // The engine takes this as whole hundredths: -1.25 becomes -125. Comparing the rounded
            // integers means a change too small to alter them never reaches setControl.
            const auto threshold = roundHalfEven (controls.limiterThreshold->load (std::memory_order_relaxed) * 100.0f);
            if (threshold != limiter.getControl (LimiterControl::threshold))
                limiter.setControl (LimiterControl::threshold, threshold);

            const auto release = roundHalfEven (controls.limiterRelease->load (std::memory_order_relaxed));
            if (release != limiter.getControl (LimiterControl::release))
                limiter.setControl (LimiterControl::release, release);
        }

        limiterWasActive = active;
        // Cleared for each sub-block, so the minimum gain read at the end of process belongs to
        // that sub-block alone.
        limiter.resetMeters();
    }
    catch (...)
    {
        available = false; // nothing may reach the host; run unlimited instead
        return false;
    }

    return active;
}

float LimiterStage::process (juce::AudioBuffer<float>& subBlock, bool active) noexcept
{
    if (! active || ! available)
        return 0.0f;

    const int length = subBlock.getNumSamples();
    const auto channels = static_cast<int> (limiterChannels);
    // Channels of the buffer past the prepared count are neither read nor written.
    const int present = std::min (channels, subBlock.getNumChannels());

    if (static_cast<size_t> (length) * limiterChannels > interleaveBuffer.size())
        return 0.0f; // longer than prepared for: the engine would refuse it

    for (int c = 0; c < present; ++c)
    {
        const float* source = subBlock.getReadPointer (c);
        // Frame i of channel c sits at i * channels + c: with two channels, the right sample of
        // frame 3 is element 7.
        for (int i = 0; i < length; ++i)
            interleaveBuffer[static_cast<size_t> (i * channels + c)] = std::isfinite (source[i]) ? source[i] : 0.0f;
    }

    try
    {
        limiter.process (interleaveBuffer.data(), static_cast<std::uint64_t> (length));
    }
    catch (...)
    {
        available = false;
        // Nothing has been copied back yet, so the sub-block still holds its unlimited audio.
        return 0.0f;
    }

    for (int c = 0; c < present; ++c)
    {
        float* destination = subBlock.getWritePointer (c);
        for (int i = 0; i < length; ++i)
            destination[i] = interleaveBuffer[static_cast<size_t> (i * channels + c)];
    }

    // A linear share, not decibels: a lowest gain of 0.75 reports 0.25.
    return 1.0f - limiter.minGain();
}
} // namespace halvek

#pragma once

#include "LiveControls.h"

#include <LimiterEngine.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace halvek
{
/** The full finisher's limiter at the end of the chain, fed interleaved frames at the host rate. */
class LimiterStage
{
public:
    /** A rate or block size the engine refuses leaves the stage bypassed until the next prepare. */
    void prepare (double sampleRate, int numChannels, int maxBlockSize);

    /** Applies the switch, threshold and release for this sub-block; true when the limiter runs in it. */
    bool beginSubBlock (const LiveControls& controls) noexcept;

    /** Limits the sub-block in place; returns the gain reduction, 0 when it did not run. */
    float process (juce::AudioBuffer<float>& subBlock, bool active) noexcept;

    bool isBypassed() const noexcept { return ! available; }
    std::int32_t getEngineControl (std::size_t index) const { return limiter.getControl (index); }

private:
    LimiterEngine limiter;
    std::vector<float> interleaveBuffer;
    std::uint32_t limiterChannels = 0;
    bool limiterWasActive = false;
    bool available = false;
};
} // namespace halvek

#pragma once

#include <vector>

namespace halvek
{
/**
    The coefficients of one half-band polyphase allpass low-pass (the framework's elliptic design)
    and the delay it puts on low frequencies, in samples of the higher rate. Computed the way the
    framework's oversampler computes them, in the same float arithmetic, so an oversampler built
    from these matches it bit for bit, latency included.
*/
struct HalfBandDesign
{
    std::vector<float> direct, delayed;
    float lowFrequencyDelay = 0.0f;

    /** Allocates; not for the audio thread. */
    static HalfBandDesign make (float normalisedTransitionWidth, float stopbandDb);
};
} // namespace halvek

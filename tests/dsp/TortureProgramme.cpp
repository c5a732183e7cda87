/*
 * Fills each channel sample by sample, choosing one of seven signals by the stretch the sample
 * falls in; the fixed seed makes runs of the same length identical.
 */
#include "TortureProgramme.h"

#include <cmath>
#include <limits>

namespace halvek::test
{
juce::AudioBuffer<float> makeTortureProgramme (int numSamples, bool hostileValues)
{
    juce::AudioBuffer<float> programme (2, numSamples);
    // One generator serves both channels, left first, so the right channel's noise depends on
    // numSamples.
    juce::Random random (29);
    constexpr int kinds = 7;

    for (int c = 0; c < 2; ++c)
    {
        float* samples = programme.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
        {
            // Stretches of 1500 samples, the right channel a stretch ahead of the left.
            const int kind = (i / 1500 + c) % kinds;
            const int within = i % 1500;
            float value = 0.0f;

            switch (kind)
            {
                case 0: value = within % 300 == 0 ? (within % 600 == 0 ? 1.0f : -1.0f) : 0.0f; break;
                case 1: value = 2.0f * random.nextFloat() - 1.0f; break;
                case 2: value = 0.0f; break;
                case 3: value = c == 0 ? 0.5f : -1.0f; break;
                // Cycles through sizes from 0 to 4e-39, all below the smallest normal float, about
                // 1.18e-38.
                case 4: value = (within % 2 == 0 ? 1.0f : -1.0f) * 1.0e-39f * static_cast<float> (within % 5); break;
                case 5: value = (within / 40) % 2 == 0 ? 1.0e6f : -1.0e6f; break;
                default: value = 1.0e-3f * std::sin (0.05f * static_cast<float> (within)); break;
            }

            if (hostileValues && within == 750)
            {
                constexpr float hostile[] = { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::quiet_NaN(), 3.0e38f };
                // Sample 750 gets infinity, 2250 minus infinity, 3750 NaN and 5250 a huge finite
                // value. The channel plays no part, so both get the same value at the same sample.
                value = hostile[(i / 1500) % 4];
            }

            samples[i] = value;
        }
    }

    return programme;
}
} // namespace halvek::test

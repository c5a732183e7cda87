#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek::test
{
/**
    Two channels of what a filter chain finds hardest, a few thousand samples each: impulses, full-scale
    noise, silence long enough for tails to sink into denormals, DC, denormal input, and sudden jumps
    between huge values of either sign. With hostileValues, also infinities and NaNs, which only a
    host would send.
*/
juce::AudioBuffer<float> makeTortureProgramme (int numSamples, bool hostileValues);
} // namespace halvek::test

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek::host
{
/** A short stereo groove (kick, snare, hats, cymbal, bass), the same every time. */
juce::AudioBuffer<float> makeDemoProgramme (double sampleRate, double seconds);
} // namespace halvek::host

#pragma once

#include "loudness/LoudnessFigures.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek::host
{
/** Loudness, loudness range and peaks of a whole buffer, as libebur128 measures them. */
LoudnessFigures measureLoudness (const juce::AudioBuffer<float>& audio, double sampleRate);
} // namespace halvek::host

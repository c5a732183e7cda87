#pragma once

#include "host/LoudnessFollower.h"
#include "loudness/LoudnessFigures.h"
#include "loudness/LoudnessTarget.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <optional>

namespace halvek::host
{
/** Loudness, loudness range and peaks of a whole buffer, as libebur128 measures them. */
LoudnessFigures measureLoudness (const juce::AudioBuffer<float>& audio, double sampleRate);

/** A follower measuring `audio` as it is written, or null with the reason in `problem`. */
std::unique_ptr<LoudnessFollower> followLoudness (const juce::AudioBuffer<float>& audio, double sampleRate,
                                                  juce::String& problem);

/** The follower's figures once all is measured, or none with the reason in `problem`. */
std::optional<LoudnessFigures> followedFigures (LoudnessFollower& follower, juce::String& problem);

/** The gain that lands `audio` (measured as `figures`) on `targetLufs`. With `normalise` it is applied, and
    the figures follow it, unless the true peak would then pass `ceilingDbtp`; the match says why not. */
LoudnessMatch landOnTarget (juce::AudioBuffer<float>& audio, LoudnessFigures& figures, double targetLufs,
                            double ceilingDbtp, bool normalise);
} // namespace halvek::host

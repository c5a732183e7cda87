/*
 * Bridges JUCE buffers and the loudness code: measures a buffer in one go or through a follower,
 * and applies the gain that reaches a target. The two follower functions turn exceptions into a
 * problem text and an empty result. measureLoudness catches nothing, so what the meter throws
 * reaches its caller.
 */
#include "host/AudioLoudness.h"

#include "loudness/LoudnessMeter.h"

namespace halvek::host
{
LoudnessFigures measureLoudness (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    LoudnessMeter meter (audio.getNumChannels(), sampleRate);
    meter.addFrames (audio.getArrayOfReadPointers(), static_cast<std::size_t> (audio.getNumSamples()));
    return meter.figures();
}

std::unique_ptr<LoudnessFollower> followLoudness (const juce::AudioBuffer<float>& audio, double sampleRate,
                                                  juce::String& problem)
{
    try
    {
        return std::make_unique<LoudnessFollower> (audio, sampleRate);
    }
    catch (const std::exception& e)
    {
        problem = juce::String ("cannot measure loudness: ") + e.what();
        return nullptr;
    }
}

std::optional<LoudnessFigures> followedFigures (LoudnessFollower& follower, juce::String& problem)
{
    try
    {
        return follower.figures();
    }
    catch (const std::exception& e)
    {
        problem = juce::String ("cannot measure loudness: ") + e.what();
        return std::nullopt;
    }
}

LoudnessMatch landOnTarget (juce::AudioBuffer<float>& audio, LoudnessFigures& figures, double targetLufs,
                            double ceilingDbtp, bool normalise)
{
    const auto match = matchLoudness (figures, targetLufs, ceilingDbtp);
    // The gain is dereferenced only behind match.allowed; keep that test first, as gainDb may be
    // empty.
    if (normalise && match.allowed)
    {
        audio.applyGain (juce::Decibels::decibelsToGain (static_cast<float> (*match.gainDb)));
        // The figures are shifted by the same gain instead of measuring the buffer again, so the
        // two must change together.
        figures = withGain (figures, *match.gainDb);
    }
    return match;
}
} // namespace halvek::host

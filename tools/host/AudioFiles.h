#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace halvek::host
{
/** The sample formats the host writes: 16- or 24-bit integer, or 32-bit float. */
enum class SampleFormat { int16, int24, float32 };

/** "16", "24" or "32f", as given to --bits. */
std::optional<SampleFormat> parseSampleFormat (const juce::String& text);
juce::String describe (SampleFormat format);

struct InputAudio
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    SampleFormat format = SampleFormat::float32; // what the file holds, widened to one the host writes
};

/** Reads a mono or stereo WAV or AIFF file; on failure says why in words a user can act on. */
std::optional<InputAudio> readAudioFile (const juce::File& file, juce::String& problem);

/** Samples an integer file cannot hold: those beyond full scale. */
int countClippedSamples (const juce::AudioBuffer<float>& audio, SampleFormat format);

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, SampleFormat format);
} // namespace halvek::host

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace halvek::test
{
/** An audio file as a program wrote it: its samples and its encoding. */
struct WrittenAudio
{
    juce::AudioBuffer<float> audio;
    unsigned bits = 0;
    bool isFloat = false;
};

/** Empty (no channels) when the file cannot be read. */
WrittenAudio readWrittenAudio (const juce::File& file);

/** The largest difference of any sample of two renders of the same shape, in dBFS (-300 when equal). */
float largestDifferenceDecibels (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
} // namespace halvek::test

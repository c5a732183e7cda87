/*
 * Decodes an audio file to float samples, keeping its encoding beside them, and measures how far
 * two buffers lie apart.
 */
#include "WrittenAudio.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace halvek::test
{
WrittenAudio readWrittenAudio (const juce::File& file)
{
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (file));
    if (reader == nullptr)
        return {};

    // The buffer gets its size from the reader first, because the read below fills only as many
    // samples as it has.
    WrittenAudio written { juce::AudioBuffer<float> (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples)),
                           reader->bitsPerSample, reader->usesFloatingPointData };
    reader->read (&written.audio, 0, written.audio.getNumSamples(), 0, true, true);
    return written;
}

float largestDifferenceDecibels (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return juce::Decibels::gainToDecibels (largest, -300.0f);
}
} // namespace halvek::test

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

    WrittenAudio written { juce::AudioBuffer<float> (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples)),
                           reader->bitsPerSample, reader->usesFloatingPointData };
    reader->read (&written.audio, 0, written.audio.getNumSamples(), 0, true, true);
    return written;
}
} // namespace halvek::test

/*
 * Decodes mono or stereo audio files into float buffers and writes float buffers out as WAV, with
 * one table tying each sample format to its option name and bit depth. Reading goes from cheap
 * refusals to the costly step: existence, a JUCE reader, channel count, length, then the samples.
 * Every refusal fills the caller's problem text and returns no audio, so that text means something
 * only when the result is empty. Writing reports failure through its bool alone.
 */
#include "AudioFiles.h"

namespace halvek::host
{
namespace
{
struct FormatInfo
{
    SampleFormat format;
    const char* name;
    int bits;
};

// A SampleFormat without a row here would be taken for 16-bit by infoFor, and no text would parse
// to it.
constexpr FormatInfo formats[] = {
    { SampleFormat::int16, "16", 16 },
    { SampleFormat::int24, "24", 24 },
    { SampleFormat::float32, "32f", 32 },
};

const FormatInfo& infoFor (SampleFormat format)
{
    for (const auto& info : formats)
        if (info.format == format)
            return info;
    return formats[0];
}

// Uses up four bytes whether or not they match, so a caller that gets false has already moved past
// the tag.
bool readsTag (juce::InputStream& in, const char* tag)
{
    return static_cast<juce::uint32> (in.readInt()) == juce::ByteOrder::littleEndianInt (tag);
}

/** Names the sample encoding in a WAV file's "fmt " chunk, for a file JUCE declined to read. */
juce::String wavEncodingOf (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk() || ! readsTag (in, "RIFF"))
        return {};
    in.skipNextBytes (4);
    if (! readsTag (in, "WAVE"))
        return {};

    // Steps from chunk to chunk, since others may come before "fmt "; each begins with a four-byte
    // tag and a four-byte length.
    while (! in.isExhausted())
    {
        const bool isFormat = readsTag (in, "fmt ");
        const auto length = static_cast<juce::uint32> (in.readInt());
        if (! isFormat)
        {
            // RIFF pads chunks to an even size without counting the pad byte: a length of 5 means
            // skipping 6. Missing that byte would misread every later tag.
            in.skipNextBytes (static_cast<juce::int64> (length + (length & 1)));
            continue;
        }

        const auto tag = static_cast<juce::uint16> (in.readShort());
        // Passes over channel count (2), sample rate (4), byte rate (4) and block align (2) to
        // reach the bits per sample.
        in.skipNextBytes (12);
        const auto bits = in.readShort();
        const auto samples = juce::String (bits) + "-bit ";
        if (tag == 1 || tag == 3)
            return samples + (tag == 1 ? "integer PCM" : "floating-point") + " samples";
        // Tag 6 with 8 bits reads "8-bit samples in encoding 0x0006".
        return samples + "samples in encoding 0x" + juce::String::toHexString (tag).paddedLeft ('0', 4);
    }
    return {};
}
} // namespace

// The match is exact, so "32F" and "32" both give nothing.
std::optional<SampleFormat> parseSampleFormat (const juce::String& text)
{
    for (const auto& info : formats)
        if (text == info.name)
            return info.format;
    return std::nullopt;
}

juce::String describe (SampleFormat format)
{
    return format == SampleFormat::float32 ? "32-bit float" : juce::String (infoFor (format).bits) + "-bit";
}

std::optional<InputAudio> readAudioFile (const juce::File& file, juce::String& problem)
{
    if (! file.existsAsFile())
    {
        problem = "no such file";
        return std::nullopt;
    }

    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (file));

    if (reader == nullptr)
    {
        const auto encoding = wavEncodingOf (file);
        problem = (encoding.isEmpty() ? juce::String ("not a WAV or AIFF file this tool can read")
                                      : "a WAV file of " + encoding + ", which this tool cannot read")
                  + "; it reads 8-, 16-, 24- and 32-bit integer PCM and 32-bit float";
        return std::nullopt;
    }
    if (reader->numChannels < 1 || reader->numChannels > 2)
    {
        problem = juce::String (reader->numChannels) + " channels; the plug-ins take mono or stereo";
        return std::nullopt;
    }
    // AudioBuffer counts samples in int, so a longer file would not survive the cast below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        problem = "too long to render in one piece";
        return std::nullopt;
    }

    InputAudio input;
    input.sampleRate = reader->sampleRate;
    // Integer files of any depth are labelled int24, 8-bit and 32-bit ones alike.
    input.format = reader->usesFloatingPointData ? SampleFormat::float32 : SampleFormat::int24;
    input.audio.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));

    // The last argument asks for a right channel, which a mono file does not have.
    if (! reader->read (&input.audio, 0, input.audio.getNumSamples(), 0, true, reader->numChannels > 1))
    {
        problem = "the audio data is damaged or cut short";
        return std::nullopt;
    }
    return input;
}

// Counts samples, not frames: a moment over full scale in both channels adds 2. Exactly 1.0 is not
// counted, and float output gives 0 because it can hold larger values.
int countClippedSamples (const juce::AudioBuffer<float>& audio, SampleFormat format)
{
    if (format == SampleFormat::float32)
        return 0;

    int clipped = 0;
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const float* samples = audio.getReadPointer (c);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            clipped += std::abs (samples[i]) > 1.0f ? 1 : 0;
    }
    return clipped;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, SampleFormat format)
{
    file.getParentDirectory().createDirectory();
    // JUCE's file stream starts at the end of an existing file, so without this the new WAV would
    // follow the old data.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());

    juce::WavAudioFormat wav;
    // The writer takes ownership of the stream only if it is created. The unique_ptr therefore
    // keeps it until the null check has passed, and frees it on failure.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        stream != nullptr ? wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned> (audio.getNumChannels()),
                                                 infoFor (format).bits, {}, 0)
                          : nullptr);

    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
} // namespace halvek::host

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
} // namespace halvek::host

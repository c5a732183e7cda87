#include "ProcessingFrame.h"

namespace halvek
{
ProcessingFrame::ProcessingFrame (const LiveControls& liveControls) : controls (liveControls) {}

ProcessingFrame::~ProcessingFrame() = default;

int ProcessingFrame::prepare (double sampleRate, int maximumExpectedSamplesPerBlock, int numChannels)
{
    juce::ignoreUnused (sampleRate);
    maxBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);

    oversampler.reset();
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        static_cast<size_t> (juce::jmax (1, numChannels)), 2,
        juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler->initProcessing (static_cast<size_t> (maxBlockSize));
    oversampler->reset();

    return juce::roundToInt (oversampler->getLatencyInSamples());
}

void ProcessingFrame::release()
{
    oversampler.reset();
}

void ProcessingFrame::process (juce::AudioBuffer<float>& buffer) noexcept
{
    if (oversampler == nullptr)
        return;

    const int numSamples = buffer.getNumSamples();

    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        const int length = juce::jmin (maxBlockSize, numSamples - start);
        juce::AudioBuffer<float> subBlock (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processSubBlock (subBlock);
    }
}

void ProcessingFrame::processSubBlock (juce::AudioBuffer<float>& subBlock) noexcept
{
    juce::ignoreUnused (subBlock, controls);
}
} // namespace halvek

#include "ProcessingFrame.h"


namespace halvek
{
ProcessingFrame::ProcessingFrame (const LiveControls& liveControls, bool isFullFinisher)
    : controls (liveControls), fullFinisher (isFullFinisher)
{
}

ProcessingFrame::~ProcessingFrame() = default;

int ProcessingFrame::prepare (double sampleRate, int maximumExpectedSamplesPerBlock, int numChannels)
{
    // Outside these rates the section filters cannot be designed: stay unprepared and pass audio through.
    if (! (sampleRate >= minimumSampleRate && sampleRate <= maximumSampleRate))
    {
        release();
        return 0;
    }

    maxBlockSize = std::max (1, maximumExpectedSamplesPerBlock);
    displayAnalysis.prepareDisplayFeed (sampleRate);

    oversampler.reset();
    oversamplerChannels = static_cast<size_t> (std::max (1, numChannels));
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        oversamplerChannels, 2,
        juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler->initProcessing (static_cast<size_t> (maxBlockSize));
    oversampler->reset();

    if (fullFinisher)
        limiterStage.prepare (sampleRate, numChannels, maxBlockSize);

    const double osRate = 4.0 * sampleRate;
    chain.prepareSections (osRate);

    const auto rampLength = static_cast<int> (std::floor (0.025 * osRate));
    for (int slot = 0; slot < ChainSlot::count; ++slot)
    {
        auto& smoother = controlSmoothers[static_cast<size_t> (slot)];
        smoother.reset (rampLength);
        smoother.setCurrentAndTargetValue (controls.controlValue (slot));
    }

    inputDb = outputDb = 0.0f;
    inputGain = outputGain = 1.0f;
    advanceControls(); // ramps are not moving yet, so this only picks up the snapped values

    return juce::roundToInt (oversampler->getLatencyInSamples());
}

void ProcessingFrame::release()
{
    oversampler.reset();
}

void ProcessingFrame::process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept
{
    if (oversampler == nullptr)
        return;

    const int numSamples = buffer.getNumSamples();

    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        const int length = std::min (maxBlockSize, numSamples - start);
        juce::AudioBuffer<float> subBlock (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processSubBlock (subBlock, playHead);
    }
}

void ProcessingFrame::processSubBlock (juce::AudioBuffer<float>& subBlock, juce::AudioPlayHead* playHead) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    if (displayFeed.editorShowing.load (std::memory_order_relaxed))
    {
        const auto clipTestGain = fullFinisher ? std::optional<float> (juce::Decibels::decibelsToGain (
                                                     controls.controlValue (ChainSlot::inputGain)))
                                               : std::nullopt;
        displayAnalysis.updateDisplayFeed (subBlock, playHead, clipTestGain);
    }

    for (int slot = 0; slot < ChainSlot::count; ++slot)
        controlSmoothers[static_cast<size_t> (slot)].setTargetValue (controls.controlValue (slot));

    const bool limiterActive = fullFinisher && limiterStage.beginSubBlock (controls);

    // One bad host sample would otherwise stay in the filter memories until the next prepare.
    for (int c = 0; c < subBlock.getNumChannels(); ++c)
    {
        float* samples = subBlock.getWritePointer (c);
        for (int i = 0; i < subBlock.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }

    const auto channels = std::min (static_cast<size_t> (subBlock.getNumChannels()), oversamplerChannels);
    if (channels == 0)
        return;

    auto hostBlock = juce::dsp::AudioBlock<float> (subBlock).getSubsetChannelBlock (0, channels);
    auto oversampled = oversampler->processSamplesUp (hostBlock);
    processOversampled (oversampled);
    oversampler->processSamplesDown (hostBlock);

    gainReduction.store (limiterStage.process (subBlock, limiterActive), std::memory_order_relaxed);
}

void ProcessingFrame::processOversampled (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    float* left = block.getChannelPointer (0);
    float* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    const bool ramping = controlsRamping();

    for (size_t j = 0; j < numSamples; ++j)
    {
        if (ramping)
            advanceControls();

        float l = inputGain * left[j];
        float r = right != nullptr ? inputGain * right[j] : 0.0f;
        chain.processChannelSamples (l, r);
        left[j] = l * outputGain;
        if (right != nullptr)
            right[j] = r * outputGain;
    }
}

bool ProcessingFrame::controlsRamping() const noexcept
{
    return std::any_of (controlSmoothers.begin(), controlSmoothers.end(), [] (const auto& s) { return s.isSmoothing(); });
}

void ProcessingFrame::advanceControls() noexcept
{
    std::array<float, ChainSlot::count> v {};
    for (size_t slot = 0; slot < v.size(); ++slot)
        v[slot] = controlSmoothers[slot].getNextValue();

    const float in = v[ChainSlot::inputGain];
    if (in != inputDb)
    {
        inputDb = in;
        inputGain = juce::Decibels::decibelsToGain (in);
    }

    const float attack = v[ChainSlot::attack];
    const float out = v[ChainSlot::outputGain] - 2.7f * attack + 1.55f * AttackSection::strength (attack);
    if (out != outputDb)
    {
        outputDb = out;
        outputGain = juce::Decibels::decibelsToGain (out);
    }

    chain.updateSectionTerms ({ v[ChainSlot::body], v[ChainSlot::density], v[ChainSlot::tape], v[ChainSlot::glisk], v[ChainSlot::attack] });
}
} // namespace halvek

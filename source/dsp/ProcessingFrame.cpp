/*
 * Carries host audio through the whole chain in place, one sub-block at a time. Until prepare has
 * succeeded, process returns without touching the buffer. For each sub-block the live values
 * become smoother targets, fillControls turns the smoothers into rows with a steady flag, and the
 * upsampling, the tone chain and both gains read those rows; the limiter reads its own controls
 * directly. The middle part works in the oversampler's inner buffers, and down writes the result
 * back to the host's channels, where the limiter picks it up.
 */
#include "ProcessingFrame.h"

#include "HostSample.h"

namespace halvek
{
ProcessingFrame::ProcessingFrame (const LiveControls& liveControls, bool isFullFinisher)
    : ProcessingFrame (liveControls, isFullFinisher, std::make_unique<HalfBandOversampler>())
{
}

// The live controls are held by reference and must outlive this object. halfBand is taken from the
// member, which is declared before it and so already initialised, because the parameter has been
// moved from by then. With any other oversampler it is null, and upsample takes the plain route.
ProcessingFrame::ProcessingFrame (const LiveControls& liveControls, bool isFullFinisher,
                                  std::unique_ptr<FourTimesOversampler> fourTimesOversampler)
    : controls (liveControls),
      fullFinisher (isFullFinisher),
      oversampler (std::move (fourTimesOversampler)),
      halfBand (dynamic_cast<HalfBandOversampler*> (oversampler.get()))
{
}

ProcessingFrame::~ProcessingFrame() = default;

// The rate test is written as a negated range so that a NaN rate, for which every comparison is
// false, is refused as well.
int ProcessingFrame::prepare (double sampleRate, int maximumExpectedSamplesPerBlock, int numChannels)
{
    // Outside these rates the section filters cannot be designed: stay unprepared and pass audio through.
    // No sub-block will overwrite the last reduction then, so it is cleared here.
    if (! (sampleRate >= minimumSampleRate && sampleRate <= maximumSampleRate))
    {
        release();
        gainReduction.store (0.0f, std::memory_order_relaxed);
        return 0;
    }

    // Longer host blocks are simply cut into more sub-blocks, so nothing is sized beyond this.
    maxBlockSize = std::clamp (maximumExpectedSamplesPerBlock, 1, longestSubBlock);
    displayAnalysis.prepareDisplayFeed (sampleRate);

    // The oversampled path handles one or two channels; a count of 0 is prepared as mono.
    oversamplerChannels = std::clamp (numChannels, 1, 2);
    const auto latency = oversampler->prepare (maxBlockSize, oversamplerChannels);

    if (fullFinisher)
        limiterStage.prepare (sampleRate, numChannels, maxBlockSize);

    const double osRate = 4.0 * sampleRate;
    const int maxOversampled = 4 * maxBlockSize;
    chain.prepareSections (osRate, maxOversampled);

    // Sized for the longest sub-block at the 4x rate, so fillControls can write its ramps without
    // allocating.
    for (auto& row : controlRows)
        row.assign (static_cast<size_t> (maxOversampled), 0.0f);

    // The smoothers step once per oversampled sample: at 48 kHz the inner rate is 192000, and 25
    // ms of it is 4800 steps.
    const auto rampLength = static_cast<int> (std::floor (0.025 * osRate));
    for (int slot = 0; slot < ChainSlot::count; ++slot)
    {
        auto& smoother = controlSmoothers[static_cast<size_t> (slot)];
        smoother.reset (rampLength);
        // Starting at the target means the first block after prepare does not ramp in from an
        // older value.
        smoother.setCurrentAndTargetValue (controls.controlValue (slot));
    }

    // Each cached pair has to agree, since gainFor trusts the gain as long as the dB value is
    // unchanged: 0 dB goes with a gain of 1.
    inputDb = outputDb = 0.0f;
    inputGain = outputGain = 1.0f;

    prepared = true;
    return juce::roundToInt (latency);
}

// Only the flag drops; the buffers stay allocated, and another prepare is needed before process
// runs again.
void ProcessingFrame::release()
{
    prepared = false;
}

void ProcessingFrame::process (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept
{
    if (! prepared)
        return;

    const int numSamples = buffer.getNumSamples();

    // With a prepared size of 512, a host block of 1200 samples is handled as 512, 512 and 176.
    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        const int length = std::min (maxBlockSize, numSamples - start);
        // Refers to the host's own channel memory from start on, so all the work on the sub-block
        // happens in place.
        juce::AudioBuffer<float> subBlock (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processSubBlock (subBlock, playHead);
    }
}

void ProcessingFrame::processSubBlock (juce::AudioBuffer<float>& subBlock, juce::AudioPlayHead* playHead) noexcept
{
    const juce::ScopedNoDenormals noDenormals;

    if (displayFeed.editorShowing.load (std::memory_order_relaxed))
    {
        // The full finisher passes the input gain's target here, not its ramped value, as the
        // smoothers have not been advanced yet.
        const auto clipTestGain = fullFinisher ? std::optional<float> (juce::Decibels::decibelsToGain (
                                                     controls.controlValue (ChainSlot::inputGain)))
                                               : std::nullopt;
        displayAnalysis.updateDisplayFeed (subBlock, playHead, clipTestGain);
    }

    // Targets are read once per sub-block, so a control that moves in the middle of one is picked
    // up by the next.
    for (int slot = 0; slot < ChainSlot::count; ++slot)
        controlSmoothers[static_cast<size_t> (slot)].setTargetValue (controls.controlValue (slot));

    // Without the full finisher the limiter is never prepared and this stays false, so the gain
    // reduction stored at the end is 0.
    const bool limiterActive = fullFinisher && limiterStage.beginSubBlock (controls);

    // Comes after the display analysis, which is to see the raw input, and before any recursive
    // filter. It covers channels past the second too, although only the first two are oversampled.
    for (int c = 0; c < subBlock.getNumChannels(); ++c)
    {
        float* samples = subBlock.getWritePointer (c);
        for (int i = 0; i < subBlock.getNumSamples(); ++i)
            samples[i] = sanitisedHostSample (samples[i]);
    }

    // A buffer may bring fewer channels than were prepared. With one, right is null: the
    // oversampler then works on silence for the second channel and does not write it back.
    const auto channels = std::min (subBlock.getNumChannels(), oversamplerChannels);
    if (channels == 0)
        return;

    const int numSamples = subBlock.getNumSamples();
    float* left = subBlock.getWritePointer (0);
    float* right = channels > 1 ? subBlock.getWritePointer (1) : nullptr;

    const int numOversampled = FourTimesOversampler::factor * numSamples;
    // Has to come before upsample, which decides from the rows and their steady flags whether
    // filters can run on the way. What it returns must reach the chain, so that the chain knows
    // which filters have already run.
    fillControls (numOversampled);
    const auto filtersRan = upsample (left, right, numSamples);
    processOversampled (oversampler->innerLeft(), oversampler->innerRight(), numOversampled, filtersRan);
    oversampler->down (left, right, numSamples);

    gainReduction.store (limiterStage.process (subBlock, limiterActive), std::memory_order_relaxed);
}

ChannelChain::FirstFilters ProcessingFrame::upsample (const float* left, const float* right, int numHostSamples) noexcept
{
    // Where the chain starts with a section's filters, they run as the oversampler makes their input
    // (with the input gain at unity, that input is exactly what the oversampler makes).
    const bool unityInput = rowSteady[inputGainRow] && controlRows[inputGainRow][0] == 1.0f;
    const auto filters = halfBand != nullptr && unityInput
                             ? ChannelChain::firstFilters (chainAmounts(), FourTimesOversampler::factor * numHostSamples)
                             : ChannelChain::FirstFilters::none;

    // The chain hands the lambda the per-sample callable for the chosen filters; auto& leaves its
    // type open, and the templated up of halfBand calls it for each inner sample.
    if (filters == ChannelChain::FirstFilters::none)
        oversampler->up (left, right, numHostSamples);
    else
        chain.upsampleThrough (filters, [&] (auto& each) { halfBand->up (left, right, numHostSamples, each); });

    return filters;
}

// These point straight into controlRows and copy nothing, so they describe the current sub-block
// only until the next fillControls.
ChannelChain::Amounts ProcessingFrame::chainAmounts() const noexcept
{
    const auto amounts = [this] (ControlRow row) { return AmountRow { controlRows[row].data(), rowSteady[row] }; };
    return { amounts (bodyRow), amounts (densityRow), amounts (tapeRow), amounts (gliskRow), amounts (attackRow) };
}

void ProcessingFrame::processOversampled (float* left, float* right, int numSamples, ChannelChain::FirstFilters filtersRan) noexcept
{
    const float* gainIn = controlRows[inputGainRow].data();
    const float* gainOut = controlRows[outputGainRow].data();

    // A ramp multiplies sample by sample, a steady row uses its first value throughout, and a
    // steady gain of exactly 1 skips the loop.
    const auto applyGain = [&] (ControlRow row, const float* gain) {
        const auto scale = [&] (auto gainAt) {
            for (int i = 0; i < numSamples; ++i)
            {
                left[i] *= gainAt (i);
                right[i] *= gainAt (i);
            }
        };

        if (! rowSteady[row])
            scale ([gain] (int i) { return gain[i]; });
        else if (gain[0] != 1.0f)
            scale ([steady = gain[0]] (int) { return steady; });
    };

    // If filters ran during upsampling, this gain was steady at 1 and the call does nothing, so
    // the chain sees the same samples those filters saw.
    applyGain (inputGainRow, gainIn);
    chain.process (left, right, chainAmounts(), numSamples, filtersRan);
    applyGain (outputGainRow, gainOut);
}

void ProcessingFrame::fillControls (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Slots and rows are numbered differently: input gain leads the slots but follows the sections
    // among the rows.
    static constexpr std::pair<int, ControlRow> sectionRows[] = {
        { ChainSlot::body, bodyRow },   { ChainSlot::density, densityRow }, { ChainSlot::tape, tapeRow },
        { ChainSlot::glisk, gliskRow }, { ChainSlot::attack, attackRow },
    };

    // Only the last dB value is remembered, so a ramp converts at each change while a settled
    // control reuses its gain from block to block.
    const auto gainFor = [] (float db, float& cachedDb, float& cachedGain) {
        if (db != cachedDb)
        {
            cachedDb = db;
            cachedGain = juce::Decibels::decibelsToGain (db);
        }
        return cachedGain;
    };

    // A row whose inputs are not ramping is steady: its first value stands for the whole block (the rest
    // is left as it was), so only ramps write a value per sample.
    const auto fillRow = [this, numSamples] (ControlRow index, bool ramping, auto&& nextValue) {
        auto& row = controlRows[index];
        // A ramp that ends inside the block still counts as ramping here, its tail filled with the
        // final value; the row turns steady in the next block.
        rowSteady[index] = ! ramping;
        if (ramping)
            for (int i = 0; i < numSamples; ++i)
                row[static_cast<size_t> (i)] = nextValue (i);
        else
            row[0] = nextValue (0);
    };

    auto& smoothers = controlSmoothers;
    for (const auto& [slot, row] : sectionRows)
    {
        auto& smoother = smoothers[static_cast<size_t> (slot)];
        // isSmoothing is asked before the fill, which advances the smoother and may finish its
        // ramp.
        fillRow (row, smoother.isSmoothing(), [&smoother] (int) { return smoother.getNextValue(); });
    }

    auto& input = smoothers[ChainSlot::inputGain];
    fillRow (inputGainRow, input.isSmoothing(), [&] (int) {
        return gainFor (input.getNextValue(), inputDb, inputGain);
    });

    // The Attack section lowers the output as it opens.
    auto& output = smoothers[ChainSlot::outputGain];
    // The section loop above has already filled this row, and the output gain depends on that
    // order.
    const float* attack = controlRows[attackRow].data();
    // Either a moving output gain or a moving Attack makes this row a ramp. At p = 0.5 the linear
    // term takes off 1.35 dB, and the strength term is added on top.
    fillRow (outputGainRow, output.isSmoothing() || ! rowSteady[attackRow], [&] (int i) {
        // A steady Attack row has only its first element up to date; the others may still hold an
        // earlier ramp.
        const float p = rowSteady[attackRow] ? attack[0] : attack[i];
        return gainFor (output.getNextValue() - 2.7f * p + 1.55f * AttackSection::strength (p), outputDb, outputGain);
    });
}
} // namespace halvek

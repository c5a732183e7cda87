/*
 * Runs two processing frames side by side, one with its default oversampler and one with the
 * framework's, and requires bit-identical output. Both read one Controls object, which moves once
 * before each pair of blocks, so the frames differ only in their oversampler. Each combination of
 * programme, rate, variant and channel count starts with new controls and frames, works through
 * the input in place in blocks of changing length, and compares whole channels at the end.
 */
#include "DemoProgramme.h"
#include "JuceReferenceOversampler.h"
#include "ProcessingFrame.h"
#include "SameBits.h"
#include "TortureProgramme.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>

using halvek::ChainSlot;
using halvek::LiveControls;
using halvek::ProcessingFrame;
using halvek::test::JuceReferenceOversampler;
using halvek::test::sameBits;

namespace
{
/** Every control a variant may have, bound as the processor binds them: the full finisher all, a single module its own. */
struct Controls
{
    std::array<std::atomic<float>, ChainSlot::count> amounts {};
    // Two slots have no switch here; section slot s keeps its switch at index s - 1.
    std::array<std::atomic<float>, ChainSlot::count - 2> enabled {};
    std::atomic<float> limiterOn { 0.0f }, threshold { -2.0f }, release { 100.0f };
    LiveControls live;

    explicit Controls (int variant)
    {
        for (auto& e : enabled)
            e = 1.0f;

        // Variant 2, for example, binds slot 3 alone, while a negative variant binds them all.
        // Unbound slots keep the pointers LiveControls starts with.
        for (int slot = 0; slot < ChainSlot::count; ++slot)
            if (variant < 0 || slot == variant + 1)
            {
                live.amountValues[static_cast<size_t> (slot)] = &amounts[static_cast<size_t> (slot)];
                if (ChainSlot::isSection (slot))
                    live.enabledValues[static_cast<size_t> (slot - 1)] = &enabled[static_cast<size_t> (slot - 1)];
            }

        if (variant < 0)
        {
            live.limiterEnabled = &limiterOn;
            live.limiterThreshold = &threshold;
            live.limiterRelease = &release;
        }
    }

    /** A host's automation between blocks: amounts jump or creep, switches flip now and then. */
    void move (juce::Random& random)
    {
        // Unbound slots draw numbers too, so the moves follow from the seed and not from which
        // controls are bound. About one slot in three gets a new value: -15 to 15 for a gain, 0 to
        // 1 for a section.
        for (int slot = 0; slot < ChainSlot::count; ++slot)
        {
            const bool gain = ! ChainSlot::isSection (slot);
            if (random.nextInt (3) == 0)
                amounts[static_cast<size_t> (slot)] = gain ? random.nextFloat() * 30.0f - 15.0f : random.nextFloat();
        }

        if (random.nextInt (8) == 0)
        {
            auto& flipped = enabled[static_cast<size_t> (random.nextInt (ChainSlot::count - 2))];
            flipped = 1.0f - flipped.load();
        }

        if (random.nextInt (6) == 0)
            limiterOn = 1.0f - limiterOn.load();

        threshold = -30.0f * random.nextFloat();
        release = 1.0f + 999.0f * random.nextFloat();
    }
};

struct Programme
{
    const char* name;
    juce::AudioBuffer<float> (*make) (double rate);
};

const Programme programmes[] = {
    { "demo", [] (double rate) { return halvek::host::makeDemoProgramme (rate, 0.6); } },
    { "torture", [] (double) { return halvek::test::makeTortureProgramme (16000, true); } },
};

// -1 is the full chain; 0 to 4 are the single modules in slots 1 to 5.
constexpr int variants[] = { -1, 0, 1, 2, 3, 4 };
constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };

// Host blocks of every size from 1 to 4096 over a frame prepared for less, so sub-blocks are cut too.
constexpr int blockLengths[] = { 1, 2, 3, 17, 64, 100, 511, 512, 1024, 4096 };
constexpr int preparedBlock = 1024;

// The frame with its own oversampler against the same frame with the framework's, fed the same
// programme and the same parameter moves: every sample must have the same bits.
TEST (OversamplerSwap, EveryModuleSoundsAsWithTheFrameworksOversampler)
{
    for (const auto& programme : programmes)
        for (double rate : rates)
        {
            // Shared by the mono and stereo runs of all variants, so it must have at least two
            // channels.
            const auto input = programme.make (rate);

            for (int variant : variants)
                for (int channels : { 1, 2 })
                {
                    SCOPED_TRACE (testing::Message() << programme.name << ", variant " << variant << ", " << rate << " Hz, "
                                                     << channels << " channel(s)");
                    Controls controls (variant);
                    ProcessingFrame ours (controls.live, variant < 0);
                    ProcessingFrame reference (controls.live, variant < 0, std::make_unique<JuceReferenceOversampler>());
                    // A mismatch here ends the whole test, not just this combination.
                    ASSERT_EQ (ours.prepare (rate, preparedBlock, channels), reference.prepare (rate, preparedBlock, channels));

                    juce::AudioBuffer<float> ourOutput (channels, input.getNumSamples()), referenceOutput (channels, input.getNumSamples());
                    for (int c = 0; c < channels; ++c)
                    {
                        ourOutput.copyFrom (c, 0, input, c, 0, input.getNumSamples());
                        referenceOutput.copyFrom (c, 0, input, c, 0, input.getNumSamples());
                    }

                    // Mono and stereo runs of a variant get the same moves: at 48000 Hz, variant
                    // -1 seeds with 47999 both times.
                    juce::Random random (static_cast<juce::int64> (rate) + variant);
                    for (int start = 0, block = 0; start < input.getNumSamples(); ++block)
                    {
                        // The ten lengths, 6330 samples in all, repeat until the input ends; the
                        // last block takes what is left.
                        const int n = std::min (blockLengths[block % std::size (blockLengths)], input.getNumSamples() - start);
                        // Has to come before both process calls: a move between them would give
                        // the two frames different parameters.
                        controls.move (random);
                        // These buffers refer to the output memory without copying, so processing
                        // overwrites the input held there.
                        juce::AudioBuffer<float> ourBlock (ourOutput.getArrayOfWritePointers(), channels, start, n);
                        juce::AudioBuffer<float> referenceBlock (referenceOutput.getArrayOfWritePointers(), channels, start, n);
                        ours.process (ourBlock, nullptr);
                        reference.process (referenceBlock, nullptr);
                        start += n;
                    }

                    for (int c = 0; c < channels; ++c)
                        EXPECT_TRUE (sameBits (ourOutput.getReadPointer (c), referenceOutput.getReadPointer (c), input.getNumSamples()))
                            << "channel " << c;
                }
        }
}
} // namespace

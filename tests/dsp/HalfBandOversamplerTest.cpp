/*
 * Runs the half-band oversampler and a JUCE-based reference side by side through their common
 * FourTimesOversampler interface and requires identical bits. Both are prepared with the largest
 * block and the channel count. Then each block goes up, has its inner samples replaced, and comes
 * down. Both objects see the same blocks in the same order, because filter state carries over from
 * one block to the next.
 */
#include "HalfBandOversampler.h"
#include "JuceReferenceOversampler.h"
#include "SameBits.h"
#include "TortureProgramme.h"

#include <gtest/gtest.h>

#include <vector>

using halvek::FourTimesOversampler;
using halvek::HalfBandOversampler;
using halvek::test::JuceReferenceOversampler;
using halvek::test::makeTortureProgramme;
using halvek::test::sameBits;

namespace
{
// Inner samples per host sample; lengths and offsets at the inner rate are host values times this.
constexpr int factor = FourTimesOversampler::factor;

struct BlockPattern
{
    const char* name;
    int maxBlock;
    std::vector<int> lengths; // repeated until the programme ends
};

// No length may exceed its pattern's maxBlock, since that is the size the oversamplers are
// prepared for.
const BlockPattern patterns[] = {
    { "single samples", 1, { 1 } },
    { "odd lengths", 333, { 7, 333, 1, 64, 250 } },
    { "host blocks", 4096, { 4096, 512, 1024, 3 } },
};

// prepare returns the latency. It is compared for equality, without a tolerance, for mono and for
// stereo.
TEST (HalfBandOversampler, ReportsTheFrameworksLatencyExactly)
{
    for (int channels : { 1, 2 })
    {
        HalfBandOversampler ours;
        JuceReferenceOversampler reference;
        EXPECT_EQ (ours.prepare (64, channels), reference.prepare (64, channels));
    }
}

// Up, then (standing in for the chain) a different torture signal written over the inner rate, then down: both ways
// see every kind of input, and each must give the framework's bits at every sample, in every block pattern.
TEST (HalfBandOversampler, GivesTheFrameworksBitsBothWays)
{
    const auto hostInput = makeTortureProgramme (24000, false);
    // The inner signal is read at factor * start, so it has to be factor times as long as the host
    // signal.
    const auto innerInput = makeTortureProgramme (factor * 24000, false);

    for (int channels : { 1, 2 })
        for (const auto& pattern : patterns)
        {
            SCOPED_TRACE (testing::Message() << channels << " channel(s), " << pattern.name);
            HalfBandOversampler ours;
            JuceReferenceOversampler reference;
            ours.prepare (pattern.maxBlock, channels);
            reference.prepare (pattern.maxBlock, channels);

            juce::AudioBuffer<float> ourOutput (2, hostInput.getNumSamples()), referenceOutput (2, hostInput.getNumSamples());
            ourOutput.clear();
            referenceOutput.clear();

            int start = 0;
            for (size_t block = 0; start < hostInput.getNumSamples(); ++block)
            {
                // The lengths repeat in a cycle and the final block is cut to what remains; after
                // 7, 333, 1, 64 and 250 the next block is 7 again.
                const int n = std::min (pattern.lengths[block % pattern.lengths.size()], hostInput.getNumSamples() - start);
                // A null right pointer goes with one prepared channel, on the way up as on the way
                // down.
                const float* right = channels > 1 ? hostInput.getReadPointer (1, start) : nullptr;

                ours.up (hostInput.getReadPointer (0, start), right, n);
                reference.up (hostInput.getReadPointer (0, start), right, n);
                // This check has to come before the inner buffers are overwritten below. It stops
                // the test at the first differing block, which the message names; the right inner
                // channel is compared in mono too.
                ASSERT_TRUE (sameBits (ours.innerLeft(), reference.innerLeft(), factor * n)) << "up, left, block " << block;
                ASSERT_TRUE (sameBits (ours.innerRight(), reference.innerRight(), factor * n)) << "up, right, block " << block;

                // Both get the same new inner samples, so the way down is judged on its own input
                // and not on the result of the way up.
                for (auto* oversampler : { static_cast<FourTimesOversampler*> (&ours), static_cast<FourTimesOversampler*> (&reference) })
                {
                    std::copy_n (innerInput.getReadPointer (0, factor * start), factor * n, oversampler->innerLeft());
                    std::copy_n (innerInput.getReadPointer (1, factor * start), factor * n, oversampler->innerRight());
                }

                // Writes at the same offset the input was read from, so the output buffers fill up
                // block by block and can be compared whole at the end.
                const auto down = [&] (FourTimesOversampler& oversampler, juce::AudioBuffer<float>& output) {
                    oversampler.down (output.getWritePointer (0, start), channels > 1 ? output.getWritePointer (1, start) : nullptr, n);
                };
                down (ours, ourOutput);
                down (reference, referenceOutput);
                start += n;
            }

            // Only the channels in use are compared; in mono the second output channel is never
            // written after being cleared.
            for (int c = 0; c < channels; ++c)
                EXPECT_TRUE (sameBits (ourOutput.getReadPointer (c), referenceOutput.getReadPointer (c), ourOutput.getNumSamples()))
                    << "down, channel " << c;
        }
}
} // namespace

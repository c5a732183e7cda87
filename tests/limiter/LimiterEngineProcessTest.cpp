/*
 * Checks block processing in the limiter engine by running engines with known settings over the
 * same seeded noise and comparing what comes out. Apart from the null-audio check, each test sets
 * one engine against another that serves as its reference, and where the match must be exact it
 * covers carried-over state as well as samples. Engines come ready prepared from makeEngine, and
 * processInBlocks feeds them a copy of the signal, so one input vector can serve several engines
 * in turn.
 */
#include "ExpectException.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace
{
// Also the maxFrames every engine here is prepared with, so longer signals go through
// processInBlocks in pieces of this size.
constexpr std::uint64_t blockFrames = 128;
constexpr std::uint32_t stereo = 2;
constexpr std::uint32_t mono = 1;

// The tests that need carried-over state to matter use these settings. ditherOff is set to 0
// explicitly, so two such engines give equal output only if everything that feeds the output,
// dither included, has advanced by the same amount.
LimiterEngine limitingEngine(std::uint32_t channels)
{
    return makeEngine(44100.0, channels, blockFrames,
                      { { LimiterControl::threshold, -900 },
                        { LimiterControl::release, 1 },
                        { LimiterControl::reconstruction, 1 },
                        { LimiterControl::ditherOff, 0 } });
}

TEST(LimiterEngineProcess, EmptyBlockIsANoOpEvenWithoutAudio)
{
    const std::vector<float> input = noiseBurst(blockFrames, stereo, 1.2, 5);
    LimiterEngine reference = limitingEngine(stereo);
    LimiterEngine engine = limitingEngine(stereo);

    // The empty call comes before any audio and on one engine only. Had it moved any state that
    // affects the output, the two results below would differ.
    engine.process(nullptr, 0);

    EXPECT_EQ(processInBlocks(engine, input, stereo, blockFrames),
              processInBlocks(reference, input, stereo, blockFrames));
}

TEST(LimiterEngineProcess, RefusesNullAudio)
{
    LimiterEngine engine = limitingEngine(stereo);
    // The frame count has to be non-zero: a null pointer with 0 frames is accepted, as the test
    // above shows.
    expectException([&] { engine.process(nullptr, 1); }, typeid(std::invalid_argument), "null audio");
}

TEST(LimiterEngineProcess, RefusesNonFiniteBlockWithoutChangingAudioOrState)
{
    const std::vector<float> warmUp = noiseBurst(2 * blockFrames, stereo, 1.2, 6);
    const std::vector<float> next = noiseBurst(2 * blockFrames, stereo, 1.2, 7);
    // The reference never meets a bad block. Its output for `next` after the same warm-up is what
    // an engine with undisturbed state must produce.
    LimiterEngine reference = limitingEngine(stereo);
    processInBlocks(reference, warmUp, stereo, blockFrames);
    const std::vector<float> expected = processInBlocks(reference, next, stereo, blockFrames);

    // Positions index interleaved samples of one 256-sample block: 0 is the very first, 2 * 128 -
    // 1 = 255 the right channel of the last frame, 17 the right channel of frame 8 and 42 the left
    // channel of frame 21. A check that skipped an end or a channel would miss one of them.
    const struct
    {
        float value;
        std::size_t position;
    } badSamples[] = {
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::quiet_NaN(), 2 * blockFrames - 1 },
        { std::numeric_limits<float>::infinity(), 17 },
        { -std::numeric_limits<float>::infinity(), 42 },
    };
    for (const auto& bad : badSamples)
    {
        SCOPED_TRACE(::testing::Message() << bad.value << " at " << bad.position);
        LimiterEngine engine = limitingEngine(stereo);
        processInBlocks(engine, warmUp, stereo, blockFrames);
        // Taken after the warm-up, so it is compared with a gain that real audio has already had
        // the chance to move.
        const float gainBefore = engine.minGain();

        std::vector<float> block = noiseBurst(blockFrames, stereo, 1.2, 8);
        block[bad.position] = bad.value;
        const std::vector<float> original = block;
        expectException([&] { engine.process(block.data(), blockFrames); }, typeid(std::invalid_argument),
                        "finite audio required");

        // Compared as bytes because NaN is unequal to itself: a vector comparison would fail even
        // on an untouched block.
        EXPECT_EQ(std::memcmp(block.data(), original.data(), block.size() * sizeof(float)), 0);
        EXPECT_EQ(engine.minGain(), gainBefore);
        // Catches state that minGain() doesn't show, since any leftover of the refused block would
        // alter the audio that follows.
        EXPECT_EQ(processInBlocks(engine, next, stereo, blockFrames), expected);
    }
}

// Three engines hear the same loud passage, then the same probe. One gets only the control change,
// one the change and an explicit reset, and one carries on untouched. The first must match the
// second and differ from the third.
TEST(LimiterEngineProcess, ControlChangeRestartsBothEnvelopes)
{
    const std::vector<float> loud = noiseBurst(4 * blockFrames, stereo, 2.0, 9);
    const std::vector<float> probe = noiseBurst(blockFrames, stereo, 1.5, 10);
    // The processed audio is dropped; only the state left in the engine matters.
    const auto settle = [&](LimiterEngine& engine) { processInBlocks(engine, loud, stereo, blockFrames); };

    const struct
    {
        std::size_t index;
        std::int32_t value;
    } changes[] = {
        { LimiterControl::threshold, -600 },
        { LimiterControl::ceiling, 0 },        // unchanged value
        { LimiterControl::thresholdSpare, -100 }, // drives nothing, still restarts
        { LimiterControl::modeSpare, 5 },
    };
    for (const std::int32_t reconstruction : { 0, 1 })
    {
        for (const auto& change : changes)
        {
            SCOPED_TRACE(::testing::Message() << "control " << change.index << ", reconstruction " << reconstruction);
            // Dither off, so the envelopes and the resampler histories are the only memory; an explicit
            // reset restarts just the envelopes.
            const std::initializer_list<ControlSetting> settings = { { LimiterControl::threshold, -900 },
                                                                     { LimiterControl::release, 1 },
                                                                     { LimiterControl::reconstruction, reconstruction } };
            LimiterEngine changed = makeEngine(48000.0, stereo, blockFrames, settings);
            LimiterEngine carriedOn = makeEngine(48000.0, stereo, blockFrames, settings);
            LimiterEngine restarted = makeEngine(48000.0, stereo, blockFrames, settings);
            settle(changed);
            settle(carriedOn);
            settle(restarted);

            changed.setControl(change.index, change.value);
            // This engine gets the same change as the other, so both run the probe with equal
            // settings and only the explicit reset sets them apart.
            restarted.setControl(change.index, change.value);
            restarted.reset();

            const std::vector<float> changedOut = processInBlocks(changed, probe, stereo, blockFrames);
            EXPECT_EQ(changedOut, processInBlocks(restarted, probe, stereo, blockFrames));
            // Shows that the probe can tell a restart from none. With the unchanged ceiling value
            // no setting differs between the two engines, so only the restart can account for the
            // difference.
            EXPECT_NE(processInBlocks(carriedOn, probe, stereo, blockFrames), changedOut);
        }
    }
}

TEST(LimiterEngineProcess, MonoEngineFollowsTheLeftChannelOfAStereoOne)
{
    const std::vector<float> left = noiseBurst(4 * blockFrames, mono, 1.6, 11);
    // The right channel stays silent, so only the left samples can drive the stereo engine's gain.
    // Mono sample 3, for example, lands at index 6.
    std::vector<float> leftOnly(2 * left.size(), 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i)
        leftOnly[2 * i] = left[i];

    for (const std::int32_t reconstruction : { 0, 1 })
    {
        SCOPED_TRACE(::testing::Message() << "reconstruction " << reconstruction);
        const std::initializer_list<ControlSetting> settings = { { LimiterControl::release, 1 },
                                                                 { LimiterControl::trimLeft, -300 },
                                                                 { LimiterControl::reconstruction, reconstruction } };
        LimiterEngine monoEngine = makeEngine(48000.0, mono, blockFrames, settings);
        // Given to the mono engine alone. The exact match below therefore also shows that the
        // right trim has no effect on mono audio.
        monoEngine.setControl(LimiterControl::trimRight, -2400);
        LimiterEngine stereoEngine = makeEngine(48000.0, stereo, blockFrames, settings);

        const std::vector<float> monoOut = processInBlocks(monoEngine, left, mono, blockFrames);
        const std::vector<float> stereoOut = processInBlocks(stereoEngine, leftOnly, stereo, blockFrames);

        for (std::size_t i = 0; i < monoOut.size(); ++i)
            ASSERT_EQ(monoOut[i], stereoOut[2 * i]) << i;
        // Makes sure that limiting took place; otherwise the equal gains on the next line could
        // both be an idle 1.
        EXPECT_LT(monoEngine.minGain(), 1.0f);
        EXPECT_EQ(monoEngine.minGain(), stereoEngine.minGain());
    }
}

TEST(LimiterEngineProcess, MonoEngineIsTrimmedByTheLeftTrim)
{
    const std::vector<float> quiet = noiseBurst(blockFrames, mono, 0.1, 12);
    LimiterEngine untrimmed = makeEngine(48000.0, mono, blockFrames);
    // Trims count in hundredths of a decibel: -600 is -6 dB, and 10^(-6/20) = 0.501187 is the
    // factor expected below. The input is kept quiet so that the trim shows up as a plain scale
    // factor.
    LimiterEngine trimmed = makeEngine(48000.0, mono, blockFrames, { { LimiterControl::trimLeft, -600 } });

    const std::vector<float> reference = processInBlocks(untrimmed, quiet, mono, blockFrames);
    const std::vector<float> lowered = processInBlocks(trimmed, quiet, mono, blockFrames);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        EXPECT_NEAR(lowered[i], reference[i] * 0.501187234f, 1e-6f) << i;
}
}

namespace
{
// The parameter is the value given to the reconstruction control.
class LimiterEngineTrim : public ::testing::TestWithParam<std::int32_t>
{
};

TEST_P(LimiterEngineTrim, ScalesEachChannelOnce)
{
    const std::vector<float> quiet = noiseBurst(4 * blockFrames, stereo, 0.05, 15);
    const std::int32_t reconstruction = GetParam();
    LimiterEngine untrimmed = makeEngine(48000.0, stereo, blockFrames, { { LimiterControl::reconstruction, reconstruction } });
    LimiterEngine trimmed = makeEngine(48000.0, stereo, blockFrames,
                                       { { LimiterControl::reconstruction, reconstruction },
                                         { LimiterControl::trimLeft, -600 },
                                         { LimiterControl::trimRight, -1200 } });

    const std::vector<float> reference = processInBlocks(untrimmed, quiet, stereo, blockFrames);
    const std::vector<float> lowered = processInBlocks(trimmed, quiet, stereo, blockFrames);

    // Factors for -6 dB and -12 dB. Even indices are left samples and odd ones right, so i % 2
    // picks the factor. A left trim applied twice would give about 0.2512 instead of 0.5012 and
    // fail.
    const float trims[2] = { 0.501187234f, 0.251188643f };
    for (std::size_t i = 0; i < quiet.size(); ++i)
        ASSERT_NEAR(lowered[i], reference[i] * trims[i % 2], 1e-6f) << i;
    // The gain never left 1, so the ratios checked above come from the trims alone.
    EXPECT_EQ(trimmed.minGain(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, LimiterEngineTrim, ::testing::Values(0, 1));
}

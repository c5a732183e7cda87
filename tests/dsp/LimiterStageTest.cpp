/*
 * Drives the limiter stage with repeatable, too-loud stereo blocks and checks its control
 * rounding, its reset on activation, its reported gain reduction and when it stays bypassed. Tests
 * set the atomics in LimiterParameters, prepare a stage, then pass blocks through runBlock.
 * Because loud gives the same samples for the same seed and length, untouched audio is proved by
 * generating the input again instead of keeping a copy.
 */
#include "LimiterStage.h"

#include <LimiterControls.h>

#include <gtest/gtest.h>

using halvek::LimiterStage;
using halvek::LiveControls;

namespace
{
/** The three limiter parameters as the audio thread sees them. */
struct LimiterParameters
{
    // The controls hold addresses of this object's own atomics, so it must outlive the blocks run
    // with them.
    LimiterParameters()
    {
        controls.limiterEnabled = &enabled;
        controls.limiterThreshold = &threshold;
        controls.limiterRelease = &release;
    }

    std::atomic<float> enabled { 1.0f }, threshold { -2.0f }, release { 100.0f };
    LiveControls controls;
};

// A sine of 1.8 with noise of at most 0.1 either way. It first tops out near sample 52 (0.03 * 52
// = 1.56, about pi / 2), so even a 64-sample block goes beyond full scale.
juce::AudioBuffer<float> loud (int samples, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, samples);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, 1.8f * std::sin (0.03f * static_cast<float> (i)) + 0.2f * (random.nextFloat() - 0.5f));
    return buffer;
}

float runBlock (LimiterStage& stage, const LiveControls& controls, juce::AudioBuffer<float>& block)
{
    return stage.process (block, stage.beginSubBlock (controls));
}

// Compares bits, so 0.0f and -0.0f count as different. Sizes come from a; b must have at least as
// many channels and samples.
bool sameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * static_cast<size_t> (a.getNumSamples())) != 0)
            return false;
    return true;
}
} // namespace

TEST (LimiterStage, RoundsThresholdAndReleaseHalvesToEven)
{
    struct Case
    {
        float threshold, release;
        int thresholdControl, releaseControl;
    };

    // Threshold is expected in hundredths: -2.006 becomes -200.6 and then -201. Release 100.5 is
    // exact in float and lies on a tie, so it goes to the even 100, where rounding away from zero
    // would give 101.
    const Case cases[] = {
        { -2.004f, 100.4f, -200, 100 },
        { -2.006f, 100.6f, -201, 101 },
        { -12.34f, 100.5f, -1234, 100 },
        { -30.0f, 1.0f, -3000, 1 },
    };

    for (const auto& c : cases)
    {
        LimiterParameters parameters;
        parameters.threshold = c.threshold;
        parameters.release = c.release;

        LimiterStage stage;
        stage.prepare (48000.0, 2, 64);
        auto block = loud (64, 1);
        runBlock (stage, parameters.controls, block);

        EXPECT_EQ (stage.getEngineControl (LimiterControl::threshold), c.thresholdControl) << c.threshold;
        EXPECT_EQ (stage.getEngineControl (LimiterControl::release), c.releaseControl) << c.release;
        EXPECT_EQ (stage.getEngineControl (LimiterControl::reconstruction), 0);
        EXPECT_EQ (stage.getEngineControl (LimiterControl::ditherOff), 1);
    }
}

TEST (LimiterStage, ResetsOncePerActivation)
{
    // One stage stays on, one is off for a block, one only sees the last block. A fast release
    // lets the envelope climb past the limit level within the first blocks.
    LimiterParameters alwaysOn, onOffOn;
    alwaysOn.release = onOffOn.release = 1.0f;
    LimiterStage continuous, toggled, fresh;
    for (auto* stage : { &continuous, &toggled, &fresh })
        stage->prepare (48000.0, 2, 256);

    const int rounds = 12;
    for (int round = 0; round < rounds; ++round)
    {
        // Only the last of the twelve rounds is off, so the toggled stage has run eleven blocks
        // and has state to lose.
        onOffOn.enabled = round == rounds - 1 ? 0.0f : 1.0f;
        auto a = loud (256, round), b = loud (256, round);
        runBlock (continuous, alwaysOn.controls, a);
        runBlock (toggled, onOffOn.controls, b);
        if (round == rounds - 1)
        {
            EXPECT_TRUE (sameAudio (b, loud (256, round))) << "switched off, the audio passes untouched";
        }
    }

    onOffOn.enabled = 1.0f;
    // All three stages get identical input here, so their outputs can differ only through state
    // they kept.
    auto afterSteady = loud (256, rounds), afterToggle = loud (256, rounds), fromFresh = loud (256, rounds);
    runBlock (continuous, alwaysOn.controls, afterSteady);
    runBlock (toggled, onOffOn.controls, afterToggle);
    runBlock (fresh, alwaysOn.controls, fromFresh);

    EXPECT_TRUE (sameAudio (afterToggle, fromFresh)) << "switching on again starts from a reset engine";
    // A stage that reset on every block would match the fresh one as well; this check rules that
    // out.
    EXPECT_FALSE (sameAudio (afterSteady, fromFresh)) << "staying on keeps the envelopes";
}

TEST (LimiterStage, PublishesGainReductionOnlyWhileItRuns)
{
    LimiterParameters parameters;
    LimiterStage stage;
    stage.prepare (48000.0, 2, 512);

    auto block = loud (512, 5);
    EXPECT_GT (runBlock (stage, parameters.controls, block), 0.1f);
    EXPECT_LE (block.getMagnitude (0, 512), 1.0f);

    parameters.enabled = 0.0f;
    block = loud (512, 6);
    EXPECT_EQ (runBlock (stage, parameters.controls, block), 0.0f);
    EXPECT_GT (block.getMagnitude (0, 512), 1.0f);
}

TEST (LimiterStage, RatesAndBlocksTheEngineRefusesLeaveItBypassed)
{
    struct Case
    {
        double rate;
        int channels, maxBlock;
        bool bypassed;
    };

    // Pairs sit right at the limits: rate 8000 is taken and 7999 refused, block size 1048576 (2 to
    // the power 20) is taken and one more refused. The upper rate limit is only bracketed, between
    // 384000 and 768000.
    const Case cases[] = {
        { 48000.0, 2, 512, false },   { 8000.0, 1, 16, false },     { 384000.0, 2, 64, false },
        { 768000.0, 2, 64, true },    { 7999.0, 2, 64, true },      { 48000.0, 2, 1048577, true },
        { 48000.0, 2, 1048576, false }, { 48000.0, 3, 64, true },
    };

    for (const auto& c : cases)
    {
        LimiterParameters parameters;
        LimiterStage stage;
        EXPECT_NO_THROW (stage.prepare (c.rate, c.channels, c.maxBlock));
        EXPECT_EQ (stage.isBypassed(), c.bypassed) << c.rate << " " << c.channels << " " << c.maxBlock;

        // Stays within the prepared size, 16 in the second case, and at 64 for the million-sample
        // cases to keep them quick.
        const int length = std::min (64, c.maxBlock);
        auto block = loud (length, 7);
        const float reduction = runBlock (stage, parameters.controls, block);
        if (c.bypassed)
        {
            EXPECT_EQ (reduction, 0.0f);
            EXPECT_TRUE (sameAudio (block, loud (length, 7)));
        }
    }
}

TEST (LimiterStage, ASupportedPrepareBringsItBack)
{
    LimiterParameters parameters;
    LimiterStage stage;
    stage.prepare (768000.0, 2, 64);
    ASSERT_TRUE (stage.isBypassed());

    // The same object is prepared again, so a refusal must not outlast the next prepare with a
    // supported rate.
    stage.prepare (96000.0, 2, 64);
    EXPECT_FALSE (stage.isBypassed());
    auto block = loud (64, 9);
    EXPECT_GT (runBlock (stage, parameters.controls, block), 0.0f);
}

TEST (LimiterStage, NonFiniteSamplesReachTheEngineAsSilence)
{
    LimiterParameters parameters;
    LimiterStage stage;
    stage.prepare (48000.0, 2, 64);

    auto block = loud (64, 8);
    block.setSample (0, 10, std::nanf (""));
    block.setSample (1, 20, -INFINITY);
    // Shows that the engine is on before the block, so the same check afterwards proves the bad
    // samples caused no bypass.
    EXPECT_FALSE (stage.isBypassed());
    runBlock (stage, parameters.controls, block);

    EXPECT_FALSE (stage.isBypassed()) << "the engine never saw the bad samples";
    EXPECT_EQ (block.getSample (0, 10), 0.0f);
    EXPECT_EQ (block.getSample (1, 20), 0.0f);
}

/*
 * Measures what the engine does to signal levels, by running known signals through it and
 * comparing output and gain meter with worked-out figures. With the settings used in most tests
 * the limit level is -4 dB and the make-up gain 2 dB, so a quiet signal leaves 2 dB louder and a
 * loud one is pulled back towards the ceiling. The meter, minGain, reports the reduction without
 * make-up. The remaining tests follow the envelope over time and the reconstruction path, which
 * adds delay and a slight loss. Level controls count in hundredths of a decibel.
 */
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr std::uint32_t stereo = 2;
constexpr double twoDecibelsUp = 1.2589254117941673; // 10^(2/20)

double decibels(double gain)
{
    return 20.0 * std::log10(gain);
}

TEST(LimiterEngineLevel, QuietSignalLeavesTwoDecibelsLouderWithoutReduction)
{
    constexpr std::uint64_t frames = 4096;
    // The peak is -4.1 dB, just under the -4 dB limit level, so it is the loudest kind of signal
    // that must still pass without reduction.
    const std::vector<float> input = sineWave(frames, stereo, std::pow(10.0, -4.1 / 20.0), 997.0, 48000.0);
    LimiterEngine engine = makeEngine(48000.0, stereo, 512);

    const std::vector<float> output = processInBlocks(engine, input, stereo, 512);

    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR(output[i], input[i] * twoDecibelsUp, 1e-6) << i;
    EXPECT_EQ(engine.minGain(), 1.0f);
}

// Once the envelope has reached 1, the gain is (10^-0.2 / 1)^0.98, which is -4 * 0.98 = -3.92 dB.
// With 2 dB of make-up the output lies at -1.92 dB, and both figures are checked.
TEST(LimiterEngineLevel, SettledFullScaleSquareIsHeldJustBelowTheCeiling)
{
    constexpr std::uint64_t blockFrames = 4096;
    // 100 * 4096 frames at a rise of about 2.58e-5 per frame is some 10.6 time constants, which
    // leaves the envelope about 0.00003 short of its end value.
    constexpr int blocks = 100; // about ten rise time constants at the default release
    LimiterEngine engine = makeEngine(48000.0, stereo, blockFrames);

    std::vector<float> block(blockFrames * stereo);
    for (int b = 0; b < blocks; ++b)
    {
        // The block is refilled on each pass because process works in place. The sign flips every
        // 24 frames, but the magnitude stays 1, so the envelope sees a steady level.
        for (std::uint64_t i = 0; i < blockFrames; ++i)
            block[2 * i] = block[2 * i + 1] = (i / 24) % 2 == 0 ? 1.0f : -1.0f;
        engine.process(block.data(), blockFrames);
    }

    EXPECT_NEAR(decibels(engine.minGain()), -3.92, 0.005);
    for (const float sample : block)
        ASSERT_NEAR(decibels(std::fabs(sample)), -1.92, 0.005);
}

struct CeilingCase
{
    std::int32_t ceiling;
    std::int32_t reconstruction;
    std::int32_t ditherOff;
};

void PrintTo(const CeilingCase& c, std::ostream* os)
{
    *os << "ceiling " << c.ceiling << ", reconstruction " << c.reconstruction << ", ditherOff " << c.ditherOff;
}

class LimiterEngineCeiling : public ::testing::TestWithParam<CeilingCase>
{
};

// Drives the engine hard with a fast release and checks the peak of the output, with
// reconstruction and dither switched on and off.
TEST_P(LimiterEngineCeiling, NoSampleLeavesAboveTheCeiling)
{
    const CeilingCase settings = GetParam();
    constexpr std::uint64_t blockFrames = 256;
    LimiterEngine engine = makeEngine(44100.0, stereo, blockFrames,
                                      { { LimiterControl::ceiling, settings.ceiling },
                                        { LimiterControl::reconstruction, settings.reconstruction },
                                        { LimiterControl::ditherOff, settings.ditherOff },
                                        { LimiterControl::release, 1 } });
    // Hundredths of a decibel to a factor: -600 * 0.0005 = -0.3, and 10^-0.3 is about 0.501, or -6
    // dB.
    const auto ceilingGain = static_cast<float>(std::pow(10.0, settings.ceiling * 0.0005));

    const std::vector<float> output = processInBlocks(engine, noiseBurst(8 * blockFrames, stereo, 3.0, 13), stereo,
                                                      blockFrames);

    // No tolerance here: the ceiling is a hard bound, also after reconstruction and dither.
    EXPECT_LE(largestMagnitude(output), ceilingGain);
    // Together with the gain check below, this shows that the engine was really limiting and did
    // not just put out something quiet.
    EXPECT_GT(largestMagnitude(output), 0.9f * ceilingGain);
    EXPECT_LT(engine.minGain(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(CeilingsAndPaths, LimiterEngineCeiling,
                         ::testing::Values(CeilingCase { 0, 0, 1 }, CeilingCase { -600, 0, 1 },
                                           CeilingCase { -2950, 0, 1 }, CeilingCase { 0, 1, 1 },
                                           CeilingCase { -600, 1, 1 }, CeilingCase { 0, 0, 0 },
                                           CeilingCase { 0, 1, 0 }));

// On the very first frame the envelope has hardly risen, so it is clipping that holds the peak.
// For an input of 0.9 the meter shows 0.794 / 0.9 = 0.883, and 0.9 * 0.883 * 1.259 is the ceiling
// of 1.
TEST(LimiterEngineLevel, ClippedSamplesLeaveExactlyAtTheCeilingAndLowerTheMeter)
{
    const float fullCeiling = 1.0f;
    const auto sixDbCeiling = static_cast<float>(std::pow(10.0, -0.3));
    const double twoDbDown = std::pow(10.0, -0.1);
    const double fourDbDown = std::pow(10.0, -0.2);
    const struct
    {
        std::int32_t ceiling;
        float in[2];
        float out[2];
        double minGain;
    } cases[] = {
        { 0, { 1.0f, -1.0f }, { fullCeiling, -fullCeiling }, twoDbDown },
        { 0, { 0.9f, -0.3f }, { fullCeiling, static_cast<float>(-0.3 * twoDecibelsUp) }, twoDbDown / 0.9 },
        { -600, { -0.95f, 0.2f }, { -sixDbCeiling, static_cast<float>(0.2 * fourDbDown) }, twoDbDown / 0.95 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "ceiling " << c.ceiling << ", in " << c.in[0] << ' ' << c.in[1]);
        LimiterEngine engine = makeEngine(48000.0, stereo, 16, { { LimiterControl::ceiling, c.ceiling } });
        float frame[2] = { c.in[0], c.in[1] };

        engine.process(frame, 1);

        EXPECT_EQ(frame[0], c.out[0]);
        EXPECT_NEAR(frame[1], c.out[1], 1e-6);
        EXPECT_NEAR(engine.minGain(), c.minGain, 1e-6);
        // Clearing the meter must bring it back to no reduction.
        engine.resetMeters();
        EXPECT_EQ(engine.minGain(), 1.0f);
    }
}

TEST(LimiterEngineLevel, ReconstructionPassesQuietSignalDelayedAndMadeUp)
{
    constexpr double fs = 48000.0;
    constexpr double frequency = 1000.0;
    constexpr double amplitude = 0.2; // below the knee and the limit level
    constexpr double delayFrames = 62.5;  // both resamplers' group delay
    constexpr std::uint64_t frames = 2048;
    LimiterEngine engine = makeEngine(fs, stereo, 512, { { LimiterControl::reconstruction, 1 } });

    const std::vector<float> output = processInBlocks(engine, sineWave(frames, stereo, amplitude, frequency, fs),
                                                      stereo, 512);

    // Skips the first frames, where the 62.5 frames of delay and the filters' run-in would not
    // match a steady sine.
    for (std::uint64_t i = 200; i < frames; ++i)
    {
        // The delay ends on half a frame, so the expected wave is computed from the formula
        // instead of being read from a shifted copy of the input.
        const double expected = amplitude * twoDecibelsUp
                                * std::sin(6.283185307179586 * frequency * (static_cast<double>(i) - delayFrames) / fs);
        ASSERT_NEAR(output[2 * i], expected, 4e-3) << i;
        ASSERT_EQ(output[2 * i + 1], output[2 * i]) << i;
    }
    EXPECT_EQ(engine.minGain(), 1.0f);
}
}

namespace
{
TEST(LimiterEngineLevel, MainEnvelopeRisesAtTheReleaseRate)
{
    // A full-scale step: the envelope climbs as 1 - (1 - rise)^n, and above the limit level
    // the output reveals it through gain = (limitLevel / envelope)^0.98.
    const double limitLevel = std::pow(10.0, -0.2);
    const struct
    {
        std::int32_t release;
        double rise;
        std::uint64_t span;
    } cases[] = { { 1, 6.89e-4, 1000 }, { 100, 2.58e-5, 25000 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "release " << c.release);
        constexpr std::uint64_t blockFrames = 1024;
        const std::uint64_t frames = 5 * c.span;
        LimiterEngine engine = makeEngine(48000.0, 1, blockFrames, { { LimiterControl::release, c.release } });
        const std::vector<float> output = processInBlocks(engine, std::vector<float>(frames, 1.0f), 1, blockFrames);

        // Turns an output sample back into the envelope. The input is 1, so the output without
        // make-up is the gain, and raising it to -1/0.98 undoes the gain law.
        const auto envelopeAt = [&](std::uint64_t i) {
            const double gain = output[i] / twoDecibelsUp;
            return limitLevel * std::pow(gain, -1.0 / 0.98);
        };
        // Clipping hides the envelope until the gain falls below -2 dB, at an envelope of about
        // 0.80. At release 1 that takes some 2300 frames, and reading starts at 3000.
        const std::uint64_t start = 3 * c.span; // past the clipped onset
        // The distance to 1 shrinks by (1 - rise) per frame, so its ratio over the span is (1 -
        // rise)^span, about 0.50 for release 1. The root below recovers the rise for one frame
        // without needing to know when the climb began.
        const double remainingRatio = (1.0 - envelopeAt(start + c.span)) / (1.0 - envelopeAt(start));
        const double measuredRise = 1.0 - std::pow(remainingRatio, 1.0 / static_cast<double>(c.span));

        EXPECT_NEAR(measuredRise / c.rise, 1.0, 0.005);
    }
}

TEST(LimiterEngineLevel, ReconstructionKneeFollowsTheRelease)
{
    // Threshold -10 dB puts the knee between -35 and -25 dB and the main limit at -20 dB,
    // so a -28 dB level can be reduced by the knee alone. It starts half-way through the
    // block, where only the base-rate view of the twice-rate gains can see it. The twice-rate
    // envelope settles within the block at release 1 and hardly moves at release 30.
    // Output: -28 dB, the knee, 10 dB of make-up and the resamplers' DC gains of about 0.99875 and 0.9975.
    const struct
    {
        std::int32_t release;
        double kneeGainDb;
        // -28 + 10 is -18 dB, and the two resampler gains take off about 0.033 dB, giving -18.033.
        // At release 1 the knee takes another 1.853 dB, giving -19.886.
        double outputDb;
    } cases[] = { { 1, -1.853, -19.886 }, { 30, 0.0, -18.033 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "release " << c.release);
        constexpr std::uint64_t frames = 16384;
        LimiterEngine engine = makeEngine(48000.0, 2, frames,
                                          { { LimiterControl::threshold, -1000 },
                                            { LimiterControl::release, c.release },
                                            { LimiterControl::reconstruction, 1 } });
        std::vector<float> block(2 * frames, static_cast<float>(std::pow(10.0, -28.0 / 20.0)));
        // Counts floats, not frames: half of the interleaved stereo buffer, so the first 8192
        // frames are silent.
        std::fill_n(block.begin(), frames, 0.0f);

        engine.process(block.data(), frames);

        EXPECT_NEAR(decibels(engine.minGain()), c.kneeGainDb, 0.01);
        // The last sample is read because by then the resamplers have settled after the step.
        EXPECT_NEAR(decibels(block.back()), c.outputDb, 0.01);
    }
}
}

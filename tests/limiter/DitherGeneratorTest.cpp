/*
 * Pins down the dither noise at three depths: the raw generator draws, the noise that apply adds
 * to a block, and the output of whole engines with dither on. Many tests feed silence, so that the
 * processed buffer holds the noise alone. Others run two generators prepared alike side by side,
 * which works because prepare restarts the sequence and equal calls then give equal noise. A
 * generator must be prepared before apply, and a block may not exceed the prepared capacity.
 */
#include "DitherGenerator.h"
#include "ExpectException.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
// Largest magnitude the noise may reach. The signal is scaled by 1 minus this same amount, so the
// sum stays within full scale.
constexpr float noiseLimit = 1.52587890625e-05f; // 2^-16

// Takes the capacity first, unlike prepare, so that most tests can leave the rate at its default.
DitherGenerator prepared(std::uint64_t maxFrames, double fs = 48000.0)
{
    DitherGenerator dither;
    dither.prepare(fs, maxFrames);
    return dither;
}

// Power of `samples` at one frequency, by the Goertzel recurrence.
double powerAt(const std::vector<float>& samples, double cyclesPerSample)
{
    // The frequency is a fraction of the sample rate, so 3000 Hz at 48000 Hz is passed as 0.0625;
    // the factor 2 pi turns it into radians per sample.
    const double coefficient = 2.0 * std::cos(6.283185307179586 * cyclesPerSample);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (const float sample : samples)
    {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // Squared magnitude from the last two states, without a phase. It grows with the number of
    // samples and is not normalised, so compare only results from equally long input.
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

TEST(DitherGenerator, FirstDrawsAfterPrepare)
{
    // In each row the value is the wrapped 32-bit sum of the two state words, read as signed and
    // divided by 2^31: 0x33328133 + 0x84C908AF = 0xB7FB89E2, which gives -0.562636.
    const struct
    {
        float value;
        std::uint32_t newestLag;
        std::uint32_t congruential;
    } expected[] = {
        { -0.562636137f, 0x33328133u, 0x84C908AFu },
        { -0.978546560f, 0xB334320Eu, 0xCF8ACA96u },
        { -0.657470644f, 0x66653504u, 0x4572CB91u },
    };

    DitherGenerator dither = prepared(16);
    dither.drawValue(); // a prepare must restart the generator
    dither.prepare(48000.0, 16);
    for (const auto& draw : expected)
    {
        // Compared exactly: a change in the order or rounding of the arithmetic should show up
        // here.
        EXPECT_EQ(dither.drawValue(), draw.value);
        const DitherGenerator::GeneratorState state = dither.generatorState();
        EXPECT_EQ(state.swb[0], draw.newestLag);
        EXPECT_EQ(state.congruential, draw.congruential);
    }
}

TEST(DitherGenerator, StereoFrameGetsOneBoundedNoiseValue)
{
    constexpr std::uint64_t frames = 4096;
    DitherGenerator dither = prepared(frames);
    std::vector<float> audio(2 * frames, 0.0f);

    dither.apply(audio.data(), frames, 2);

    // The input was silent, so equal channels mean that both got the same noise value and not two
    // separate draws.
    for (std::uint64_t i = 0; i < frames; ++i)
        ASSERT_EQ(audio[2 * i], audio[2 * i + 1]) << i;
    EXPECT_LE(largestMagnitude(audio), noiseLimit);
    // The lower bound keeps an apply that adds nothing from passing.
    EXPECT_GT(largestMagnitude(audio), 0.1f * noiseLimit);
}

TEST(DitherGenerator, ScalesTheSignalToLeaveRoomForTheNoise)
{
    constexpr std::uint64_t frames = 512;
    DitherGenerator onSilence = prepared(frames);
    DitherGenerator onFullScale = prepared(frames);
    std::vector<float> noise(frames, 0.0f);
    std::vector<float> audio(frames, 1.0f);

    onSilence.apply(noise.data(), frames, 1);
    onFullScale.apply(audio.data(), frames, 1);

    for (std::uint64_t i = 0; i < frames; ++i)
    {
        // The factor is 1 - 2^-16. Both generators are at the same point of their sequence, so the
        // noise found on silence is also what was added to the full-scale signal. The sum is
        // formed in double and rounded to float once.
        ASSERT_EQ(audio[i], static_cast<float>(0.9999847412109375 + noise[i])) << i;
        ASSERT_LE(audio[i], 1.0f) << i;
    }
}

TEST(DitherGenerator, NoiseIsCutAroundThreeKilohertz)
{
    constexpr std::uint64_t frames = 1 << 16;
    DitherGenerator dither = prepared(frames);
    std::vector<float> noise(frames, 0.0f);
    dither.apply(noise.data(), frames, 1);

    const double notch = powerAt(noise, 3000.0 / 48000.0);
    // These are powers, hence 10 * log10: 30 dB means at least 1000 times the power found at 3000
    // Hz, both far below and far above the notch.
    for (const double open : { 50.0, 20000.0 })
        EXPECT_GT(10.0 * std::log10(powerAt(noise, open / 48000.0) / notch), 30.0) << open << " Hz";
}

TEST(DitherGenerator, OneFrameBlocksDrawFreshNoise)
{
    constexpr std::uint64_t frames = 6;
    DitherGenerator whole = prepared(frames);
    DitherGenerator single = prepared(frames);
    std::vector<float> expected(2 * frames, 0.0f);
    std::vector<float> actual(2 * frames, 0.0f);

    whole.apply(expected.data(), frames, 2);
    // Each call advances by one frame, which is two floats. Noise history must carry over between
    // calls, or the six single frames would differ from the one block of six.
    for (std::uint64_t i = 0; i < frames; ++i)
        single.apply(actual.data() + 2 * i, 1, 2);

    EXPECT_NE(actual[0], 0.0f);
    EXPECT_EQ(actual, expected);
}

TEST(DitherGenerator, RefusesBadCalls)
{
    DitherGenerator dither = prepared(8);
    // Room for nine stereo frames, so the block that is one frame over the capacity of eight still
    // points at real memory.
    float audio[18] = {};
    const struct
    {
        float* audio;
        std::uint64_t frames;
        std::uint32_t channels;
        std::type_index type;
        const char* message;
    } cases[] = {
        { audio, 4, 0, typeid(std::invalid_argument), "channels" },
        { nullptr, 0, 3, typeid(std::invalid_argument), "channels" },
        { nullptr, 4, 2, typeid(std::invalid_argument), "null audio" },
        { audio, 9, 2, typeid(std::length_error), "dither block exceeds prepared capacity" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        expectException([&] { dither.apply(c.audio, c.frames, c.channels); }, c.type, c.message);
    }
    // Null is accepted when there are no frames to read, whereas the table above refuses it with
    // four frames.
    dither.apply(nullptr, 0, 2);
    EXPECT_EQ(largestMagnitude(std::vector<float>(std::begin(audio), std::end(audio))), 0.0f);

    DitherGenerator unprepared;
    // Without a prepare even a single frame is over capacity, so this is the length error and not
    // a separate state error.
    expectException([&] { unprepared.apply(audio, 1, 1); }, typeid(std::length_error),
                    "dither block exceeds prepared capacity");
    expectException([&] { unprepared.prepare(std::numeric_limits<double>::quiet_NaN(), 8); },
                    typeid(std::invalid_argument), "supported reconstruction rates: 8000..384000 Hz");
}

TEST(DitherGenerator, EnginesPreparedAlikeAddIdenticalDither)
{
    constexpr std::uint64_t blockFrames = 256;
    const std::vector<float> input = noiseBurst(4 * blockFrames, 2, 0.3, 14);
    const std::initializer_list<ControlSetting> ditherOn = { { LimiterControl::ditherOff, 0 } };
    LimiterEngine first = makeEngine(44100.0, 2, blockFrames, ditherOn);
    LimiterEngine second = makeEngine(44100.0, 2, blockFrames, ditherOn);
    LimiterEngine plain = makeEngine(44100.0, 2, blockFrames);

    const std::vector<float> dithered = processInBlocks(first, input, 2, blockFrames);
    const std::vector<float> undithered = processInBlocks(plain, input, 2, blockFrames);

    EXPECT_EQ(processInBlocks(second, input, 2, blockFrames), dithered);
    EXPECT_NE(dithered, undithered);
    // Scaling takes at most 2^-16 off a sample within full scale and the noise adds at most
    // another 2^-16, hence twice the limit.
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR(dithered[i], undithered[i], 2.0f * noiseLimit) << i;
}
}

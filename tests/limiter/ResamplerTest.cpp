/*
 * Tests a resampler that doubles the sample rate or halves it, depending on the flag given to
 * prepare, which has to succeed before process may be called. The tests pin down output counts,
 * filter lengths and coefficient sums, then compare filtered sines with the ideal delayed sine.
 * The rest cover the history kept between calls and the refusals, which must leave both the
 * destination and the history as they were.
 */
#include "ExpectException.h"
#include "Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;
// Far outside what the signals in this file can produce, so any write over it shows.
constexpr float untouched = 12345.0f;
// The short Gaussian window leaves about 0.06 dB of ripple at 1 kHz; half a sample of
// misalignment would be ten times that.
constexpr double passbandRipple = 1e-2;

// `fs` is the lower of the two rates in both directions: the decimator prepared for 48000 takes
// its input at 96000.
Resampler prepared(double fs, bool up)
{
    Resampler resampler;
    resampler.prepare(fs, up);
    return resampler;
}

std::vector<float> sine(std::size_t count, double cyclesPerSample)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(std::sin(twoPi * cyclesPerSample * static_cast<double>(i)));
    return samples;
}

double coefficientSum(const Resampler& resampler, std::uint32_t phase)
{
    const std::vector<float>& coefficients = resampler.phaseCoefficients(phase);
    // The 0.0 start value makes accumulate add in double; a float start would round at every step.
    // The sum is the gain this phase gives a constant signal.
    return std::accumulate(coefficients.begin(), coefficients.end(), 0.0);
}

TEST(Resampler, OutputCounts)
{
    const struct
    {
        bool up;
        std::uint64_t in;
        // The decimator rounds up: 21 samples give 11 and a single sample gives 1, because the
        // first input of each pair already yields an output.
        std::uint64_t out;
    } cases[] = { { true, 10, 20 }, { false, 20, 10 }, { false, 21, 11 }, { true, 0, 0 }, { false, 1, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.up ? "up " : "down ") << c.in);
        Resampler resampler = prepared(48000.0, c.up);
        const std::vector<float> src(c.in, 0.25f);
        // The extra elements lie beyond the capacity passed to process, so the one right after the
        // last output reveals an overrun.
        std::vector<float> dst(c.out + 4, untouched);

        EXPECT_EQ(resampler.process(src.data(), c.in, dst.data(), c.out), c.out);
        EXPECT_EQ(dst[c.out], untouched);
    }
}

TEST(Resampler, TapCountsFollowTheRate)
{
    // The filter spans a roughly constant stretch of time, so taps grow with the rate: four times
    // 48000 takes 254 instead of 64. The decimator has about twice as many because it works at the
    // doubled rate.
    const struct
    {
        double fs;
        std::uint64_t upTaps;
        std::uint64_t downTaps;
    } cases[] = { { 48000.0, 64, 127 }, { 44100.0, 59, 117 }, { 192000.0, 254, 508 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fs);
        EXPECT_EQ(prepared(c.fs, true).tapCount(), c.upTaps);
        EXPECT_EQ(prepared(c.fs, false).tapCount(), c.downTaps);
    }
}

TEST(Resampler, CoefficientSumsAt48k)
{
    const Resampler up = prepared(48000.0, true);
    const Resampler down = prepared(48000.0, false);
    // The upsampler has one phase for each of the two outputs it makes per input sample.
    ASSERT_EQ(up.phaseCount(), 2u);
    ASSERT_EQ(down.phaseCount(), 1u);

    // A tolerance of 5e-5 pins each sum to its fourth decimal.
    EXPECT_NEAR(coefficientSum(up, 0), 1.0000, 5e-5);
    EXPECT_NEAR(coefficientSum(up, 1), 0.9975, 5e-5);
    EXPECT_NEAR(coefficientSum(down, 0), 0.9975, 5e-5);
}

TEST(Resampler, CoefficientSumsStayNearUnityAtEverySupportedRate)
{
    // The list includes both ends of the accepted range, 8000 and 384000.
    for (const double fs : { 8000.0, 11025.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 })
        for (const bool up : { true, false })
        {
            const Resampler resampler = prepared(fs, up);
            for (std::uint32_t phase = 0; phase < resampler.phaseCount(); ++phase)
            {
                const double sum = coefficientSum(resampler, phase);
                // The low-rate decimators come out lowest, near 0.986.
                EXPECT_GT(sum, 0.985) << fs << (up ? " up " : " down ") << phase;
                EXPECT_LT(sum, 1.04) << fs << (up ? " up " : " down ") << phase;
            }
        }
}

TEST(Resampler, UpsamplerInterpolatesBetweenInputSamples)
{
    constexpr double cyclesPerInput = 1000.0 / 48000.0;
    constexpr double delayInputs = 31.0; // half the taps, less the newest
    Resampler up = prepared(48000.0, true);
    const std::vector<float> src = sine(1024, cyclesPerInput);
    std::vector<float> dst(2 * src.size());

    up.process(src.data(), src.size(), dst.data(), dst.size());

    // The history starts out empty. 64 taps are filled after 128 outputs, so from 200 on the
    // filter sees nothing but the sine.
    for (std::size_t m = 200; m < dst.size(); ++m)
    {
        // Two outputs per input, less the filter delay: output 200 lies at 200 / 2 - 31 = 69 input
        // samples.
        const double time = static_cast<double>(m) / 2.0 - delayInputs;
        ASSERT_NEAR(dst[m], std::sin(twoPi * cyclesPerInput * time), passbandRipple) << m;
    }
}

TEST(Resampler, DownsamplerKeepsThePassband)
{
    constexpr double cyclesPerInput = 1000.0 / 96000.0;
    // The middle of the 127 taps: (127 - 1) / 2.
    constexpr double delayInputs = 63.0;
    Resampler down = prepared(48000.0, false);
    const std::vector<float> src = sine(2048, cyclesPerInput);
    std::vector<float> dst(src.size() / 2);

    down.process(src.data(), src.size(), dst.data(), dst.size());

    // Output 100 has 200 inputs behind it, more than the 127 taps need.
    for (std::size_t k = 100; k < dst.size(); ++k)
    {
        // Output k belongs to input 2k: for k = 100 that is 200 - 63 = 137.
        const double time = 2.0 * static_cast<double>(k) - delayInputs;
        ASSERT_NEAR(dst[k], std::sin(twoPi * cyclesPerInput * time), passbandRipple) << k;
    }
}

TEST(Resampler, HistoryCarriesAcrossCalls)
{
    const std::vector<float> src = sine(600, 0.013);
    // Both chunk lists add up to the 600 source samples, so the pieces cover exactly what the
    // single call does.
    const struct
    {
        bool up;
        std::vector<std::size_t> chunks; // even chunks for the decimator, so no call ends mid-phase
    } cases[] = { { true, { 1, 7, 300, 292 } }, { false, { 2, 98, 400, 100 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.up ? "up" : "down");
        Resampler whole = prepared(44100.0, c.up);
        Resampler pieces = prepared(44100.0, c.up);
        // Sized for the upsampler. The decimator fills only the first 300 elements, and the rest
        // stay zero in both vectors, so they can be compared whole.
        std::vector<float> expected(2 * src.size());
        std::vector<float> actual(2 * src.size());
        const std::uint64_t count = whole.process(src.data(), src.size(), expected.data(), expected.size());

        std::uint64_t written = 0;
        std::size_t read = 0;
        for (const std::size_t chunk : c.chunks)
        {
            // Each call gets only the capacity still free behind what earlier calls wrote.
            written += pieces.process(src.data() + read, chunk, actual.data() + written, actual.size() - written);
            read += chunk;
        }

        EXPECT_EQ(written, count);
        EXPECT_EQ(actual, expected);
    }
}

TEST(Resampler, TooSmallDestinationIsRefusedBeforeAnyWrite)
{
    const std::vector<float> first = sine(21, 0.05);
    const std::vector<float> second = sine(40, 0.07);

    for (const bool up : { true, false })
    {
        SCOPED_TRACE(up ? "up" : "down");
        Resampler refused = prepared(48000.0, up);
        Resampler reference = prepared(48000.0, up);
        // For 21 samples: twice as many going up, and half rounded up going down. The call below
        // offers one element less.
        const std::uint64_t needed = up ? 42 : 11;
        std::vector<float> dst(needed, untouched);

        expectException([&] { refused.process(first.data(), first.size(), dst.data(), needed - 1); },
                        typeid(std::length_error), "resampler output capacity");
        EXPECT_EQ(dst, std::vector<float>(needed, untouched));

        std::vector<float> expected(80);
        std::vector<float> actual(80);
        reference.process(second.data(), second.size(), expected.data(), expected.size());
        // The reference never saw `first`. Because 21 is odd, a decimator that had consumed it
        // before refusing would now be out of step as well as holding the wrong history.
        refused.process(second.data(), second.size(), actual.data(), actual.size());
        EXPECT_EQ(actual, expected);
    }
}

TEST(Resampler, RefusesUseBeforePrepare)
{
    Resampler resampler;
    float sample = 0.0f;
    expectException([&] { resampler.process(&sample, 1, &sample, 1); }, typeid(std::logic_error),
                    "resampler not prepared");
}

TEST(Resampler, RefusesUnsupportedRates)
{
    // The first two lie just outside the limits. NaN compares false with everything, so a test for
    // "too low or too high" alone would let it through.
    for (const double fs : { 7999.0, 384001.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity() })
    {
        Resampler resampler;
        expectException([&] { resampler.prepare(fs, true); }, typeid(std::invalid_argument),
                        "supported reconstruction rates: 8000..384000 Hz");
        // A refused prepare leaves the object without a filter, as it was when constructed.
        EXPECT_EQ(resampler.tapCount(), 0u);
    }
}
}

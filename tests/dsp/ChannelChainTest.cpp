/*
 * Runs noise, constants, sines and ramps through a chain and compares the result with closed
 * formulas, with reference filters or with a second chain. ChainRunner cuts long signals into
 * blocks and holds the section amounts steady; tests that need an amount to move call
 * chain.process directly. Samples are processed in place, so a test that needs its input
 * afterwards copies it first. The chain carries filter state from block to block, which is why a
 * test case starts with a fresh runner.
 */
#include "ChainRunner.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

using halvek::test::ChainRunner;

namespace
{
constexpr double osRate = ChainRunner::osRate;

// Gives white noise from -0.8 up to just below 0.8. The same seed repeats the same samples, so
// runs are reproducible, and different seeds keep two channels unrelated.
std::vector<float> noise (int n, int seed)
{
    juce::Random random (seed);
    std::vector<float> v (static_cast<size_t> (n));
    for (auto& s : v)
        s = random.nextFloat() * 1.6f - 0.8f;
    return v;
}

// Picks the one section to switch on through a pointer to member. The other amounts keep their
// default of 0, so the output shows that section alone.
ChainRunner::Steady only (float ChainRunner::Steady::*section, float amount)
{
    ChainRunner::Steady amounts;
    amounts.*section = amount;
    return amounts;
}

std::vector<float> negated (std::vector<float> v)
{
    for (auto& s : v)
        s = -s;
    return v;
}
} // namespace

TEST (ChannelChain, WithEveryAmountAtZeroPassesSamplesBitForBit)
{
    ChainRunner runner;
    // These values would expose arithmetic done on a bypassed sample: a tiny number, a huge one,
    // negative zero and NaN.
    std::vector<float> left { 0.3f, -1.7f, 1.0e-30f, 12345.0f, -0.0f, std::nanf ("") };
    auto right = negated (left);
    const auto inLeft = left, inRight = right;
    runner.run (left, right, {});

    // Bytes are compared because float equality would reject an unchanged NaN and accept -0.0
    // turned into 0.0.
    EXPECT_EQ (std::memcmp (left.data(), inLeft.data(), left.size() * sizeof (float)), 0);
    EXPECT_EQ (std::memcmp (right.data(), inRight.data(), right.size() * sizeof (float)), 0);
}

// With a constant input the filters come to rest, so the output can be worked out by hand. settle
// feeds 800 blocks of 512 samples, a little over two seconds at 192 kHz, before reading the last
// sample.
TEST (ChannelChain, SectionsSettleOnConstantsAsTheirFormulasSay)
{
    struct Case
    {
        const char* name;
        ChainRunner::Steady amounts;
        float input, settled;
    };

    const float w = 0.6f;
    // Two rows worked out: Body gives 0.2 + 0.6 * tanh (0.6) * 0.436, about 0.3405. Density at 1.0
    // takes 6.2 dB for each unit of amount above 0.4, so -3.72 dB or a gain of 0.65163, and
    // settles near 1.4075.
    const Case cases[] = {
        { "Glisk rejects DC, leaving the lowered direct path", only (&ChainRunner::Steady::glisk, 1.0f), 0.3f, 0.92f * 0.3f },
        { "Body: the low-passed copy through tanh", only (&ChainRunner::Steady::body, w), 0.2f,
          0.2f + w * std::tanh (3.0f * 0.2f) * (0.37f + 0.11f * w) },
        { "Attack: below the gates the gain is 1 + 0.016 p", only (&ChainRunner::Steady::attack, 0.8f), 0.1f,
          0.1f * (1.0f + 0.016f * 0.8f) },
        { "Tape at full: tanh (1.85 u) 1.54 / 1.85", only (&ChainRunner::Steady::tape, 1.0f), 0.4f,
          std::tanh (1.85f * 0.4f) * 1.54f / 1.85f },
        { "Tape at half", only (&ChainRunner::Steady::tape, 0.5f), 0.4f,
          std::tanh (1.425f * 0.4f) * 1.305f / 1.425f + 0.5f * (0.4f - std::tanh (0.4f)) },
        { "Density up to 0.4 needs no make-up", only (&ChainRunner::Steady::density, 0.3f), 1.5f, 1.5f },
        { "Density above full scale keeps O = u and applies the make-up", only (&ChainRunner::Steady::density, 1.0f), 1.5f,
          1.5f * (1.0f + 0.44f) * 0.65163f },
    };

    // A new runner for each case keeps the settled filters of one case out of the next.
    for (const auto& c : cases)
        EXPECT_NEAR (ChainRunner().settle (c.input, c.amounts), c.settled, 2e-4) << c.name;
}

// A 100 Hz sine lies far below the 5200 Hz high-pass and the 3300 Hz band-pass, so close to
// nothing but the direct path, 0.92 at full amount, should remain.
TEST (ChannelChain, GliskLeavesALowSineAtTheDirectLevel)
{
    const float amplitude = 0.01f;
    // One period is 1920 samples, so the signal lasts 20 periods or 0.2 seconds.
    const int period = static_cast<int> (osRate / 100.0);
    std::vector<float> left (static_cast<size_t> (period * 20)), right (left.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 100.0 * static_cast<double> (i) / osRate));

    ChainRunner().run (left, right, only (&ChainRunner::Steady::glisk, 1.0f));
    // Only the last period is searched, after the filters' start-up transient has died away.
    const float peak = *std::max_element (left.end() - period, left.end());
    EXPECT_NEAR (peak, 0.92f * amplitude, 0.01f * 0.92f * amplitude);
}

TEST (ChannelChain, GliskMatchesThePlainFormulaPerChannelWhileItsAmountRamps)
{
    using Filter = juce::dsp::IIR::Filter<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // Filters hold state, so each channel needs its own pair; sharing one would mix the two
    // signals in the expected values.
    std::array<Filter, 2> highPass, bandPass;
    for (size_t k = 0; k < 2; ++k)
    {
        highPass[k].coefficients = Coefficients::makeHighPass (osRate, 5200.0f);
        bandPass[k].coefficients = Coefficients::makeBandPass (osRate, 3300.0f, 0.85f);
    }

    // The chain is called without the runner's splitting here, so the block may not exceed the
    // maxSamples it was prepared for.
    const int n = ChainRunner::maxSamples;
    const auto inLeft = noise (n, 1), inRight = noise (n, 2);
    std::vector<float> ramp (static_cast<size_t> (n)), zeros (ramp.size());
    // The ramp runs from 0.05 to about 0.998, passing both bends of the formula: the direct level
    // stops falling at 0.125 and g starts at 0.3.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.05f + 0.95f * static_cast<float> (i) / static_cast<float> (n);

    ChainRunner runner;
    auto left = inLeft, right = inRight;
    // Only the fourth row, Glisk, is marked as not steady, so its amount has to be followed sample
    // by sample.
    runner.chain.process (left.data(), right.data(), { { zeros.data(), true }, { zeros.data(), true }, { zeros.data(), true }, { ramp.data(), false }, { zeros.data(), true } }, n);

    double worst = 0.0;
    for (size_t i = 0; i < ramp.size(); ++i)
    {
        // For a = 0.5, g is 0.2, drive is 0.5 * (0.96 + 0.165 - 0.096) = 0.5145, direct is 0.92
        // and presence is 0.215 - 0.062 = 0.153.
        const float a = ramp[i];
        const float g = std::max (a - 0.3f, 0.0f);
        const float drive = a * (0.96f + 0.33f * a - 0.48f * g);
        const float direct = 1.0f - 0.08f * std::min (8.0f * a, 1.0f);
        const float presence = 0.43f * a - 0.31f * g;

        for (size_t k = 0; k < 2; ++k)
        {
            const float u = (k == 0 ? inLeft : inRight)[i];
            const float h = highPass[k].processSample (u);
            const float q = bandPass[k].processSample (u);
            const float expected = std::tanh (1.4f * h) * drive + direct * u + presence * q;
            worst = std::max (worst, static_cast<double> (std::abs ((k == 0 ? left : right)[i] - expected)));
        }
    }

    EXPECT_LT (worst, 1e-6);
}

// Loud noise on the left must leave a silent right channel at exactly zero. The 5000 samples span
// ten blocks, so state carried between blocks is covered too.
TEST (ChannelChain, ChannelsNeverShareState)
{
    for (const auto& amounts : { only (&ChainRunner::Steady::glisk, 1.0f), only (&ChainRunner::Steady::body, 1.0f),
                                 only (&ChainRunner::Steady::density, 1.0f), only (&ChainRunner::Steady::attack, 1.0f) })
    {
        ChainRunner runner;
        auto left = noise (5000, 3);
        std::vector<float> right (left.size(), 0.0f);
        runner.run (left, right, amounts);
        EXPECT_TRUE (std::all_of (right.begin(), right.end(), [] (float s) { return s == 0.0f; }));
    }
}

// The paused chain hears an extra stretch with its section at 0, which the continuous chain never
// gets. Equal output afterwards means the section's state stood still during the pause.
TEST (ChannelChain, ASkippedSectionResumesFromWhereItStopped)
{
    for (const auto& amounts : { only (&ChainRunner::Steady::glisk, 0.7f), only (&ChainRunner::Steady::body, 0.7f),
                                 only (&ChainRunner::Steady::density, 0.7f), only (&ChainRunner::Steady::attack, 0.7f) })
    {
        ChainRunner paused, continuous;
        auto before = noise (3000, 4), during = noise (2000, 5), after = noise (3000, 6);

        auto a = before, b = negated (before), c = before, d = negated (before);
        paused.run (a, b, amounts);
        continuous.run (c, d, amounts);

        auto quiet = during, quietRight = negated (during);
        paused.run (quiet, quietRight, {});
        EXPECT_EQ (quiet, during) << "a section at 0 passes its input";

        a = after, b = negated (after), c = after, d = negated (after);
        // The different block sizes, 100 and 300, also require that the result does not depend on
        // how the signal is cut.
        paused.run (a, b, amounts, 100);
        continuous.run (c, d, amounts, 300);
        EXPECT_EQ (a, c);
        EXPECT_EQ (b, d);
    }
}

TEST (ChannelChain, ARampToZeroSkipsTheSectionFromTheFirstZero)
{
    const int n = 64;
    std::vector<float> amount (n, 0.0f), zeros (n, 0.0f);
    // The amount falls from 0.5 at sample 0 to 0.015625 at sample 31 and is exactly 0 from sample
    // 32 on.
    for (int i = 0; i < 32; ++i)
        amount[static_cast<size_t> (i)] = 0.5f * static_cast<float> (32 - i) / 32.0f;

    ChainRunner runner;
    auto left = noise (n, 7), right = noise (n, 8);
    const auto inLeft = left;
    runner.chain.process (left.data(), right.data(), { { zeros.data(), true }, { zeros.data(), true }, { amount.data(), false }, { zeros.data(), true }, { zeros.data(), true } }, n);

    // Sample 31 is the last with a non-zero amount and must still be changed; from 32 on the input
    // has to come through exactly, although the block as a whole is not steady.
    EXPECT_NE (left[31], inLeft[31]);
    EXPECT_TRUE (std::equal (left.begin() + 32, left.end(), inLeft.begin() + 32));
}

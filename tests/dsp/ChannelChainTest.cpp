#include "ChannelChain.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

using halvek::ChannelChain;

namespace
{
constexpr double osRate = 192000.0;

ChannelChain::Amounts only (float ChannelChain::Amounts::*section, float amount)
{
    ChannelChain::Amounts amounts;
    amounts.*section = amount;
    return amounts;
}

/** Runs a constant through one channel and returns where it settles. */
float settle (ChannelChain& chain, float u, int samples = 400000)
{
    float left = u, right = 0.0f;
    for (int i = 0; i < samples; ++i)
    {
        left = u;
        right = 0.0f;
        chain.processChannelSamples (left, right);
    }
    return left;
}

std::vector<float> noise (int n, int seed)
{
    juce::Random random (seed);
    std::vector<float> v (static_cast<size_t> (n));
    for (auto& s : v)
        s = random.nextFloat() * 1.6f - 0.8f;
    return v;
}
} // namespace

TEST (ChannelChain, WithEveryAmountAtZeroPassesSamplesBitForBit)
{
    ChannelChain chain;
    chain.prepareSections (osRate);
    chain.updateSectionTerms ({});

    for (float x : { 0.3f, -1.7f, 1.0e-30f, 12345.0f, -0.0f })
    {
        float left = x, right = -x;
        chain.processChannelSamples (left, right);
        EXPECT_EQ (std::memcmp (&left, &x, sizeof x), 0);
        EXPECT_EQ (right, -x);
    }
}

TEST (ChannelChain, SectionsSettleOnConstantsAsTheirFormulasSay)
{
    struct Case
    {
        const char* name;
        ChannelChain::Amounts amounts;
        float input, settled;
    };

    const float w = 0.6f;
    const Case cases[] = {
        { "Glisk rejects DC, leaving the lowered direct path", only (&ChannelChain::Amounts::glisk, 1.0f), 0.3f, 0.92f * 0.3f },
        { "Body: the low-passed copy through tanh", only (&ChannelChain::Amounts::body, w), 0.2f,
          0.2f + w * std::tanh (3.0f * 0.2f) * (0.37f + 0.11f * w) },
        { "Attack: below the gates the gain is 1 + 0.016 p", only (&ChannelChain::Amounts::attack, 0.8f), 0.1f,
          0.1f * (1.0f + 0.016f * 0.8f) },
        { "Tape at full: tanh (1.85 u) 1.54 / 1.85", only (&ChannelChain::Amounts::tape, 1.0f), 0.4f,
          std::tanh (1.85f * 0.4f) * 1.54f / 1.85f },
        { "Tape at half", only (&ChannelChain::Amounts::tape, 0.5f), 0.4f,
          std::tanh (1.425f * 0.4f) * 1.305f / 1.425f + 0.5f * (0.4f - std::tanh (0.4f)) },
        { "Density above full scale keeps O = u and applies the make-up", only (&ChannelChain::Amounts::density, 1.0f), 1.5f,
          1.5f * (1.0f + 0.44f) * 0.65163f },
    };

    for (const auto& c : cases)
    {
        ChannelChain chain;
        chain.prepareSections (osRate);
        chain.updateSectionTerms (c.amounts);
        EXPECT_NEAR (settle (chain, c.input), c.settled, 2e-4) << c.name;
    }
}

TEST (ChannelChain, GliskLeavesALowSineAtTheDirectLevel)
{
    ChannelChain chain;
    chain.prepareSections (osRate);
    chain.updateSectionTerms (only (&ChannelChain::Amounts::glisk, 1.0f));

    const float amplitude = 0.01f;
    float peak = 0.0f;
    const int period = static_cast<int> (osRate / 100.0);

    for (int i = 0; i < period * 20; ++i)
    {
        float left = amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 100.0 * i / osRate));
        float right = 0.0f;
        chain.processChannelSamples (left, right);
        if (i >= period * 19)
            peak = std::max (peak, std::abs (left));
    }

    EXPECT_NEAR (peak, 0.92f * amplitude, 0.01f * 0.92f * amplitude);
}

TEST (ChannelChain, GliskMatchesThePlainFormulaPerChannel)
{
    using Filter = juce::dsp::IIR::Filter<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    std::array<Filter, 2> highPass, bandPass;
    for (size_t k = 0; k < 2; ++k)
    {
        highPass[k].coefficients = Coefficients::makeHighPass (osRate, 5200.0f);
        bandPass[k].coefficients = Coefficients::makeBandPass (osRate, 3300.0f, 0.85f);
    }

    ChannelChain chain;
    chain.prepareSections (osRate);
    const auto left = noise (20000, 1), right = noise (20000, 2);
    double worst = 0.0;

    for (size_t i = 0; i < left.size(); ++i)
    {
        const float a = 0.05f + 0.95f * static_cast<float> (i) / static_cast<float> (left.size());
        chain.updateSectionTerms (only (&ChannelChain::Amounts::glisk, a));
        const float g = std::max (a - 0.3f, 0.0f);
        const float drive = a * (0.96f + 0.33f * a - 0.48f * g);
        const float direct = 1.0f - 0.08f * std::min (8.0f * a, 1.0f);
        const float presence = 0.43f * a - 0.31f * g;

        float outputs[] = { left[i], right[i] };
        chain.processChannelSamples (outputs[0], outputs[1]);

        for (size_t k = 0; k < 2; ++k)
        {
            const float u = k == 0 ? left[i] : right[i];
            const float h = highPass[k].processSample (u);
            const float q = bandPass[k].processSample (u);
            const float expected = std::tanh (1.4f * h) * drive + direct * u + presence * q;
            worst = std::max (worst, static_cast<double> (std::abs (outputs[k] - expected)));
        }
    }

    EXPECT_LT (worst, 1e-6);
}

TEST (ChannelChain, ChannelsNeverShareState)
{
    for (const auto& amounts : { only (&ChannelChain::Amounts::glisk, 1.0f), only (&ChannelChain::Amounts::body, 1.0f),
                                 only (&ChannelChain::Amounts::density, 1.0f), only (&ChannelChain::Amounts::attack, 1.0f) })
    {
        ChannelChain chain;
        chain.prepareSections (osRate);
        chain.updateSectionTerms (amounts);

        for (float s : noise (5000, 3))
        {
            float left = s, right = 0.0f;
            chain.processChannelSamples (left, right);
            ASSERT_EQ (right, 0.0f);
        }
    }
}

TEST (ChannelChain, ASkippedSectionResumesFromWhereItStopped)
{
    for (const auto& amounts : { only (&ChannelChain::Amounts::glisk, 0.7f), only (&ChannelChain::Amounts::body, 0.7f),
                                 only (&ChannelChain::Amounts::density, 0.7f), only (&ChannelChain::Amounts::attack, 0.7f) })
    {
        ChannelChain paused, continuous;
        paused.prepareSections (osRate);
        continuous.prepareSections (osRate);
        paused.updateSectionTerms (amounts);
        continuous.updateSectionTerms (amounts);

        const auto before = noise (3000, 4), during = noise (2000, 5), after = noise (3000, 6);

        for (float s : before)
        {
            float a = s, b = -s, c = s, d = -s;
            paused.processChannelSamples (a, b);
            continuous.processChannelSamples (c, d);
        }

        paused.updateSectionTerms ({});
        for (float s : during)
        {
            float a = s, b = -s;
            paused.processChannelSamples (a, b);
            ASSERT_EQ (a, s) << "a section at 0 passes its input";
        }

        paused.updateSectionTerms (amounts);
        for (float s : after)
        {
            float a = s, b = -s, c = s, d = -s;
            paused.processChannelSamples (a, b);
            continuous.processChannelSamples (c, d);
            ASSERT_EQ (a, c);
            ASSERT_EQ (b, d);
        }
    }
}

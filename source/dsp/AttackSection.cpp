/*
 * Raises a sample's gain where a fast envelope of the signal overtakes a slow one. process first
 * runs the envelopes and level memories in sample order and stores them as six rows, then applies
 * gainFor in a loop whose samples don't depend on each other. prepare must come first, since it
 * sizes the rows and sets the coefficients; the memories carry over between calls of process.
 */
#include "AttackSection.h"

#include "SectionMath.h"
#include "WideLanes.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace halvek
{
namespace
{

    /** The parts of the gain that depend on the amount p alone, grouped as the gain formula multiplies them. */
    struct Terms
    {
        float p, oneMinusB, b, z, fiveZP3, p3, s78, p65s, ceilingShape, p7sE;
    };

    forcedinline Terms termsFor (float p) noexcept
    {
        // e climbs from 0 at p = 0.4 to 1 at 0.75, s from 0 at 0.25 to 1 at 0.6; z falls from 1 at
        // 0.22 to 0.58 at 0.75.
        const float e = unitClamp ((p - 0.4f) / 0.35f);
        const float s = unitClamp ((p - 0.25f) / 0.35f);
        const float z = 1.0f - 0.42f * unitClamp ((p - 0.22f) / 0.53f);
        const float b = 0.45f * (1.0f - z);
        const float p3 = p * p * p;
        return { p, 1.0f - b, b, z, z * 5.0f * p3, p3, 0.78f * s, 0.65f * p * s,
                 0.82f * e * (0.25f + 0.75f * e * e * e), 0.7f * p * s * (1.0f - e) };
    }

    /** The section's gain from its envelopes, the input level v and the level memory u. */
    forcedinline float gainFor (const Terms& k, float fast, float slow, float v, float u) noexcept
    {
        // The 0.04 keeps the division finite in silence. Fast 0.3 over slow 0.1 gives 0.2 / 0.14 =
        // 1.43, limited to 1.2.
        const float rt = std::min (std::max ((fast - slow) / (slow + 0.04f), 0.0f), 1.2f);

        // Gates on the level memory: w is 1 up to 0.049 and 0 from 0.068, y is 1 up to 0.013 and 0
        // from 0.033, x opens between 0.16 and 0.215.
        const float w = unitClamp ((0.068f - u) / 0.019f);
        const float y = unitClamp ((0.033f - u) / 0.02f);
        const float x = unitClamp ((u - 0.16f) / 0.055f);

        const float ra = unitClamp ((v - 0.42f) / 0.1f);
        const float qa = unitClamp ((v - 0.435f) / 0.055f);
        // A window on the input level: full from 0.4 to 0.435, zero below 0.3 and above 0.48.
        const float pa = unitClamp ((0.48f - v) / 0.045f) * unitClamp ((v - 0.3f) / 0.1f);
        const float aa = unitClamp ((v - 0.32f) / 0.12f);

        const float excess = std::max (rt - 0.65f, 0.0f);
        const float t = k.p * (1.65f * rt * k.oneMinusB + 0.016f)
                        + k.fiveZP3 * excess * excess
                        + (1.0f - k.s78 * qa * w) * 2.2f * k.p3 * ra * std::min (2.0f * rt, 1.0f) * ((1.0f - w) * k.b + k.z)
                        + k.p65s * y * pa;

        // Above 0.55 a soft knee takes back part of the boost, starting with zero slope so the
        // gain has no corner. At p = 0.75, t = 1.03 gives d = 0.48, and 0.82 * 0.32 = 0.26 comes
        // off.
        const float d = std::max (t - 0.55f, 0.0f);
        return 1.0f + t - k.ceilingShape * d * d / (d + 0.24f) + k.p7sE * x * aa;
    }
} // namespace

float AttackSection::strength (float p) noexcept
{
    // The same ramp as e in termsFor, so the two have to change together; p = 0.575 gives 0.5.
    return unitClamp ((p - 0.4f) / 0.35f);
}

void AttackSection::prepare (double osRate, int maxSamples)
{
    fastCoeff = oneMinusExp (-1.0 / (0.0012 * osRate));
    levelCoeff = oneMinusExp (-1.0 / (0.015 * osRate));
    slowCoeff = oneMinusExp (-1.0 / (0.035 * osRate));
    envelopeMemory = levelMemory = FloatLanes::all (0.0f);
    // process neither grows these rows nor checks them, so its numSamples must stay within
    // maxSamples.
    for (auto& row : envelopes)
        row.assign (static_cast<size_t> (maxSamples), 0.0f);
}

void AttackSection::process (float* left, float* right, const float* chainInputLeft, const float* chainInputRight,
                             const AmountRow& amount, int numSamples) noexcept
{
    float* const channels[] = { left, right };
    const float* const chainInputs[] = { chainInputLeft, chainInputRight };

    // The recursive part: both channels' fast and slow envelopes in one register, the level memories in
    // another, so the channels' one-pole chains run side by side. Four samples at a time are turned
    // into rows of four for the gain loop.
    const auto envelopeCoefficients = FloatLanes::of (fastCoeff, fastCoeff, slowCoeff, slowCoeff);
    const auto levelCoefficient = FloatLanes::all (levelCoeff);
    auto envelopeNow = envelopeMemory;
    auto levelNow = levelMemory;

    const auto step = [&] (int n, FloatLanes& envelopesAfter, FloatLanes& levelBefore) {
        const auto magnitude = FloatLanes::of (left[n], right[n], left[n], right[n]).magnitude();
        envelopeNow = envelopeNow + envelopeCoefficients * (magnitude - envelopeNow);
        envelopesAfter = envelopeNow;
        // Taken before the update: the gates see the level up to the previous sample, and the
        // current one reaches gainFor as v.
        levelBefore = levelNow;
        const auto inputMagnitude = FloatLanes::of (chainInputLeft[n], chainInputRight[n], 0.0f, 0.0f).magnitude();
        levelNow = levelNow + levelCoefficient * (inputMagnitude - levelNow);
    };

    int start = 0;
    for (; start + 4 <= numSamples; start += 4)
    {
        std::array<FloatLanes, 4> stepEnvelopes, stepLevels;
        for (size_t k = 0; k < 4; ++k)
            step (start + static_cast<int> (k), stepEnvelopes[k], stepLevels[k]);

        // Before this, element k holds the four envelopes of sample start + k; afterwards each
        // element holds one envelope at four successive samples.
        FloatLanes::transpose (stepEnvelopes);
        FloatLanes::transpose (stepLevels);
        for (size_t row = 0; row < 4; ++row)
            stepEnvelopes[row].store (envelopes[row].data() + start);
        for (size_t row = 0; row < 2; ++row)
            stepLevels[row].store (envelopes[4 + row].data() + start);
    }
    for (; start < numSamples; ++start)
    {
        FloatLanes stepEnvelope, stepLevel;
        step (start, stepEnvelope, stepLevel);
        float values[8];
        stepEnvelope.store (values);
        stepLevel.store (values + 4);
        for (size_t row = 0; row < 6; ++row)
            envelopes[row][static_cast<size_t> (start)] = values[row];
    }
    envelopeMemory = envelopeNow;
    levelMemory = levelNow;

    withTerms<termsFor> (amount, [&] (auto termsAt) {
        runVectorised ([&] {
            for (size_t k = 0; k < 2; ++k)
            {
                float* out = channels[k];
                const float* in = chainInputs[k];
                // The right channel (k = 1) reads rows 1, 3 and 5.
                const float* fast = envelopes[k].data();
                const float* slow = envelopes[2 + k].data();
                const float* level = envelopes[4 + k].data();

                for (int i = 0; i < numSamples; ++i)
                    out[i] *= gainFor (termsAt (i), fast[i], slow[i], std::abs (in[i]), level[i]);
            }
        });
    });
}
} // namespace halvek

#include "AttackSection.h"

#include "SectionMath.h"

#include <cmath>

namespace halvek
{
float AttackSection::strength (float p) noexcept
{
    return unitClamp ((p - 0.4f) / 0.35f);
}

AttackSection::Terms AttackSection::termsFor (float p) noexcept
{
    const float e = strength (p);
    const float z = 1.0f - 0.42f * unitClamp ((p - 0.22f) / 0.53f);
    return { p, e, unitClamp ((p - 0.25f) / 0.35f), z, 0.45f * (1.0f - z), 0.82f * e * (0.25f + 0.75f * e * e * e) };
}

void AttackSection::prepare (double osRate)
{
    fastCoeff = oneMinusExp (-1.0 / (0.0012 * osRate));
    levelCoeff = oneMinusExp (-1.0 / (0.015 * osRate));
    slowCoeff = oneMinusExp (-1.0 / (0.035 * osRate));
    memories = {};
}

float AttackSection::process (const Terms& t, std::size_t channel, float u, float x) noexcept
{
    auto& m = memories[channel];
    const float magnitude = std::abs (u);
    onePole (m.fast, fastCoeff, magnitude);
    onePole (m.slow, slowCoeff, magnitude);

    const float r = (m.fast - m.slow) / (m.slow + 0.04f);
    const float rt = std::min (std::max (r, 0.0f), 1.2f);

    const float v = std::abs (x);
    const float level = m.level;
    const float w = unitClamp ((0.068f - level) / 0.019f);
    const float y = unitClamp ((0.033f - level) / 0.02f);
    const float xGate = unitClamp ((level - 0.16f) / 0.055f);
    onePole (m.level, levelCoeff, v);

    const float ra = unitClamp ((v - 0.42f) / 0.1f);
    const float qa = unitClamp ((v - 0.435f) / 0.055f);
    const float pa = unitClamp ((0.48f - v) / 0.045f) * unitClamp ((v - 0.3f) / 0.1f);
    const float aa = unitClamp ((v - 0.32f) / 0.12f);

    const float p = t.p;
    const float p3 = p * p * p;
    const float excess = std::max (rt - 0.65f, 0.0f);
    const float transient = p * (1.65f * rt * (1.0f - t.b) + 0.016f)
                            + t.z * 5.0f * p3 * excess * excess
                            + (1.0f - 0.78f * t.s * qa * w) * 2.2f * p3 * ra * std::min (2.0f * rt, 1.0f) * ((1.0f - w) * t.b + t.z)
                            + 0.65f * p * t.s * y * pa;

    const float d = std::max (transient - 0.55f, 0.0f);
    const float gain = 1.0f + transient - t.ceilingShape * d * d / (d + 0.24f) + 0.7f * p * t.s * (1.0f - t.e) * xGate * aa;
    return u * gain;
}
} // namespace halvek

#include "AttackSection.h"
#include "BodySection.h"
#include "DensitySection.h"
#include "GliskSection.h"
#include "TapeSection.h"

#include <gtest/gtest.h>

using namespace halvek;

TEST (SectionTerms, GliskFollowsItsAmount)
{
    struct Case
    {
        float a, drive, direct, presence;
    };

    const Case cases[] = {
        { 0.05f, 0.048825f, 0.968f, 0.0215f },
        { 0.5f, 0.5145f, 0.92f, 0.153f },
        { 1.0f, 0.954f, 0.92f, 0.213f },
        { 0.125f, 0.125f * (0.96f + 0.33f * 0.125f), 0.92f, 0.43f * 0.125f },
    };

    for (const auto& c : cases)
    {
        const auto t = GliskSection::termsFor (c.a);
        EXPECT_NEAR (t.drive, c.drive, 1e-6) << c.a;
        EXPECT_NEAR (t.direct, c.direct, 1e-6) << c.a;
        EXPECT_NEAR (t.presence, c.presence, 1e-6) << c.a;
    }
}

TEST (SectionTerms, TapeDensityAndAttackAtTheirCorners)
{
    const auto tape = TapeSection::termsFor (1.0f);
    EXPECT_NEAR (tape.k, 1.85f, 1e-6);
    EXPECT_NEAR (tape.m, 1.54f, 1e-6);
    EXPECT_NEAR (TapeSection::termsFor (0.5f).k, 1.425f, 1e-6);
    EXPECT_NEAR (TapeSection::termsFor (0.5f).m, 1.305f, 1e-6);

    EXPECT_FLOAT_EQ (DensitySection::termsFor (0.4f).makeup, 1.0f);
    EXPECT_FLOAT_EQ (DensitySection::termsFor (0.2f).makeup, 1.0f);
    EXPECT_NEAR (DensitySection::termsFor (1.0f).makeup, 0.6516f, 1e-4);
    EXPECT_NEAR (DensitySection::termsFor (1.0f).h, 0.6f, 1e-6);

    const auto attack = AttackSection::termsFor (1.0f);
    EXPECT_FLOAT_EQ (attack.e, 1.0f);
    EXPECT_FLOAT_EQ (attack.s, 1.0f);
    EXPECT_NEAR (attack.z, 0.58f, 1e-6);
    EXPECT_NEAR (attack.b, 0.189f, 1e-6);
    EXPECT_NEAR (attack.ceilingShape, 0.82f, 1e-6);
}

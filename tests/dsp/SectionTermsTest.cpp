/*
 * Checks three computed terms against fixed figures at four amounts.
 */
#include "GliskSection.h"

#include <gtest/gtest.h>

using namespace halvek;

TEST (SectionTerms, GliskFollowsItsAmount)
{
    struct Case
    {
        float a, drive, direct, presence;
    };

    // The first and last rows follow one formula: at 0.05, drive is 0.05 * (0.96 + 0.33 * 0.05) =
    // 0.048825 and presence is 0.43 * 0.05 = 0.0215.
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

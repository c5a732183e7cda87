#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace halvek::test
{
/** Success when both runs of floats hold the same bits; otherwise where they first differ. */
inline testing::AssertionResult sameBits (const float* actual, const float* expected, int count)
{
    for (int i = 0; i < count; ++i)
        if (std::memcmp (actual + i, expected + i, sizeof (float)) != 0)
            return testing::AssertionFailure() << "first difference at " << i << ": " << actual[i] << " instead of " << expected[i];

    return testing::AssertionSuccess();
}
} // namespace halvek::test

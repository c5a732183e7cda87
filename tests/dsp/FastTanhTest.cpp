/*
 * Compares fastTanh with the standard double-precision tanh over a dense grid, then checks exact
 * zero, odd symmetry and extreme inputs.
 */
#include "FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (FastTanh, StaysWithinSinglePrecisionOfTanh)
{
    double worstAbsolute = 0.0, worstRelativeNearZero = 0.0;

    for (int i = -2000000; i <= 2000000; ++i)
    {
        const float x = static_cast<float> (i) * 6.0e-6f; // -12 .. 12
        // The reference takes the already rounded x, so rounding of the grid is not counted as
        // error.
        const double exact = std::tanh (static_cast<double> (x));
        const double error = std::abs (static_cast<double> (halvek::fastTanh (x)) - exact);
        worstAbsolute = std::max (worstAbsolute, error);

        // Near zero an absolute limit would hide a large relative error; zero itself is left out
        // to avoid dividing by it.
        if (std::abs (x) < 0.05f && x != 0.0f)
            worstRelativeNearZero = std::max (worstRelativeNearZero, error / std::abs (exact));
    }

    EXPECT_LT (worstAbsolute, 4.0e-7);
    EXPECT_LT (worstRelativeNearZero, 1.0e-6);
}

TEST (FastTanh, IsOddSaturatesAndPassesZero)
{
    EXPECT_EQ (halvek::fastTanh (0.0f), 0.0f);
    // The square of 1e-30 underflows to 0 in single precision, yet the slope must stay 1.
    EXPECT_NEAR (halvek::fastTanh (1.0e-30f) / 1.0e-30f, 1.0f, 2e-7);
    EXPECT_EQ (halvek::fastTanh (-0.7f), -halvek::fastTanh (0.7f));
    EXPECT_NEAR (halvek::fastTanh (50.0f), 1.0f, 1e-7);
    EXPECT_NEAR (halvek::fastTanh (-std::numeric_limits<float>::infinity()), -1.0f, 1e-7);
}

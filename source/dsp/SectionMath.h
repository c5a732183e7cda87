#pragma once

#include "FloatLanes.h"

#include <algorithm>
#include <cmath>

namespace halvek
{
/** clamp (v, 0, 1), the shape every section's curves are built from. */
inline float unitClamp (float v) noexcept
{
    return std::min (std::max (v, 0.0f), 1.0f);
}

/** unitClamp of every lane, to the bit. */
inline FloatLanes unitClamp (FloatLanes v) noexcept
{
    return FloatLanes::min (FloatLanes::max (v, FloatLanes::all (0.0f)), FloatLanes::all (1.0f));
}

/** m <- m + c (input - m) */
inline void onePole (float& memory, float coefficient, float input) noexcept
{
    memory += coefficient * (input - memory);
}

/** 1 - exp (-arg), with the exponential rounded to float first as the coefficient tables expect. */
inline float oneMinusExp (double exponent) noexcept
{
    return 1.0f - static_cast<float> (std::exp (exponent));
}
} // namespace halvek

/*
 * Vector and easing helpers; normalised and smooth divide by a vector's length and by the gap
 * between the edges, so neither may be zero.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace halvek::art
{
struct Vec3
{
    float x, y, z;
};

inline float dot (Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 normalised (Vec3 v)
{
    const auto l = std::sqrt (dot (v, v));
    return { v.x / l, v.y / l, v.z / l };
}

/** Hermite ease from 0 at edge0 to 1 at edge1. */
inline float smooth (float edge0, float edge1, float v)
{
    // With edges 0 and 1, v of 0.25 gives 0.15625.
    const auto t = std::clamp ((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace halvek::art

#pragma once

#include <algorithm>
#include <cmath>

namespace halvek
{
// Share of the remaining distance an eased value covers in dt seconds, whatever the frame rate.
inline float easeRate (float dt, float timeConstant)
{
    return 1.0f - std::exp (-dt / timeConstant);
}

// Moves value towards target and lands on it exactly once within 0.002; true if it moved.
// A value that is not a number lands at once, so it cannot keep the panel repainting.
inline bool ease (float& value, float target, float rate)
{
    if (value == target)
        return false;

    value = std::isfinite (value) ? value + (target - value) * rate : target;

    if (std::abs (target - value) < 0.002f)
        value = target;

    return true;
}

// The art's and the card's soft curves; smoothstep expects s already within 0..1.
inline float smoothstep (float s)
{
    return s * s * (3.0f - 2.0f * s);
}

inline float smootherstep (float s)
{
    s = std::clamp (s, 0.0f, 1.0f);
    return s * s * s * (s * (6.0f * s - 15.0f) + 10.0f);
}

struct ClockRates
{
    float fast, slow, mid;

    explicit ClockRates (float dt) : fast (easeRate (dt, 0.035f)), slow (easeRate (dt, 0.075f)), mid (easeRate (dt, 0.045f)) {}
};
} // namespace halvek

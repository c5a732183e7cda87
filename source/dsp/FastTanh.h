#pragma once

#include <algorithm>

namespace halvek
{
/**
    tanh for the audio path: a 13/6 rational fit, within 4e-7 of std::tanh (a few float steps near 1)
    and of relative error about 1e-7 near 0. Branch-free in float so that loops over it vectorise
    four samples wide. The fit holds to |x| = 9, where tanh is 1 in float.
*/
inline float fastTanh (float x) noexcept
{
    const float clamped = std::clamp (x, -9.0f, 9.0f);
    const float x2 = clamped * clamped;

    float p = -2.76076847742355e-16f;
    p = p * x2 + 2.00018790482477e-13f;
    p = p * x2 - 8.60467152213735e-11f;
    p = p * x2 + 5.12229709037114e-08f;
    p = p * x2 + 1.48572235717979e-05f;
    p = p * x2 + 6.37261928875436e-04f;
    p = p * x2 + 4.89352455891786e-03f;

    float q = 1.19825839466702e-06f;
    q = q * x2 + 1.18534705686654e-04f;
    q = q * x2 + 2.26843463243900e-03f;
    q = q * x2 + 4.89352518554385e-03f;

    return clamped * p / q;
}
} // namespace halvek

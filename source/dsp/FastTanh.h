#pragma once

#include <algorithm>

namespace halvek
{
/**
    tanh for the audio path: a 13/6 rational fit, within 1e-7 of std::tanh and of relative error
    about 1e-7 near 0. Branch-free so that loops over it vectorise; evaluated in double, since
    float rounding alone would triple the error. The fit holds to |x| = 9, where tanh is 1 in float.
*/
inline float fastTanh (float x) noexcept
{
    const double xd = std::clamp (static_cast<double> (x), -9.0, 9.0);
    const double x2 = xd * xd;

    double p = -2.76076847742355e-16;
    p = p * x2 + 2.00018790482477e-13;
    p = p * x2 - 8.60467152213735e-11;
    p = p * x2 + 5.12229709037114e-08;
    p = p * x2 + 1.48572235717979e-05;
    p = p * x2 + 6.37261928875436e-04;
    p = p * x2 + 4.89352455891786e-03;

    double q = 1.19825839466702e-06;
    q = q * x2 + 1.18534705686654e-04;
    q = q * x2 + 2.26843463243900e-03;
    q = q * x2 + 4.89352518554385e-03;

    return static_cast<float> (xd * p / q);
}
} // namespace halvek

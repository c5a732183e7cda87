/*
 * Range check and rounding of the sample rate, shared by the limiter's parts.
 */
#include "SampleRateCheck.h"

#include <cmath>
#include <stdexcept>

namespace
{
constexpr double lowestRate = 8000.0;
constexpr double highestRate = 384000.0;
}

double checkSampleRate(double fs)
{
    // NaN compares false with both limits, so only the finiteness test catches it.
    if (!std::isfinite(fs) || fs < lowestRate || fs > highestRate)
        throw std::invalid_argument("supported reconstruction rates: 8000..384000 Hz");

    return static_cast<double>(static_cast<float>(fs));
}

/*
 * Estimates the peak of the waveform between samples by evaluating a windowed sinc at four points
 * per sample interval and keeping the largest magnitude. The weights depend only on the phase, so
 * one table is built on the first call and reused after that.
 */
#include "TruePeak.h"

#include <array>
#include <cmath>

namespace halvek::bench
{
namespace
{
    constexpr int factor = 4;
    constexpr int halfTaps = 24; // taps on each side of the point, per phase

    /** Blackman-windowed sinc weights for the three points between two samples. */
    std::array<std::array<double, 2 * halfTaps>, factor> interpolationWeights()
    {
        std::array<std::array<double, 2 * halfTaps>, factor> weights {};
        const double pi = 3.14159265358979323846;

        for (int phase = 0; phase < factor; ++phase)
            for (int k = 0; k < 2 * halfTaps; ++k)
            {
                // For phase 1, k = 23 gives t = -0.25 and k = 24 gives 0.75: the point lies a
                // quarter of the way from sample i to the next.
                const double t = (k - halfTaps + 1) - static_cast<double> (phase) / factor; // sample offset
                // Phase 0 meets t = 0 at k = 23, where the quotient would be 0/0; its limit is 1.
                const double sinc = std::abs (t) < 1e-12 ? 1.0 : std::sin (pi * t) / (pi * t);
                const double w = (t + halfTaps) / (2.0 * halfTaps);
                const double blackman = 0.42 - 0.5 * std::cos (2 * pi * w) + 0.08 * std::cos (4 * pi * w);
                weights[static_cast<size_t> (phase)][static_cast<size_t> (k)] = sinc * blackman;
            }

        return weights;
    }
} // namespace

float truePeak (const std::vector<float>& samples)
{
    static const auto weights = interpolationWeights();
    const auto n = static_cast<long> (samples.size());
    double peak = 0.0;

    for (long i = 0; i < n; ++i)
        for (int phase = 0; phase < factor; ++phase)
        {
            double v = 0.0;
            for (int k = 0; k < 2 * halfTaps; ++k)
            {
                // Samples beyond either end count as silence.
                const long index = i + k - halfTaps + 1;
                if (index >= 0 && index < n)
                    v += samples[static_cast<size_t> (index)] * weights[static_cast<size_t> (phase)][static_cast<size_t> (k)];
            }
            peak = std::max (peak, std::abs (v));
        }

    return static_cast<float> (peak);
}
} // namespace halvek::bench

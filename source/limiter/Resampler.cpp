/*
 * Doubles or halves the sample rate by convolving recent input with precomputed filter phases.
 * prepare() designs one coefficient set per phase; process() then pushes input into a doubled
 * history and computes an output whenever enough input has arrived. The history survives between
 * calls, so consecutive blocks join up.
 */
#include "Resampler.h"

#include "SampleRateCheck.h"

#include <cmath>
#include <stdexcept>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double windowWidth = 205.0;
constexpr double cutoffFactor = 0.48;
constexpr double cutoffOffsetHz = 88.999999999997;
constexpr double sincGuard = 1e-50;

// Makes the Gaussian window fall to 10^-0.1 at the outermost taps.
double windowLengthFactor()
{
    return std::sqrt(std::log(std::pow(10.0, 0.1)) / pi);
}

std::vector<float> designPhase(std::uint64_t taps, double fraction, double filterRate, double cutoff)
{
    std::vector<float> coefficients(taps);
    const double centre = std::floor(static_cast<double>(taps) * 0.5) + fraction;

    for (std::uint64_t k = 0; k < taps; ++k)
    {
        const double t = (centre - static_cast<double>(k)) / filterRate;
        const double a = 2.0 * pi * cutoff * t;
        // The middle tap of phase 0 has a = 0, where sin(a) / a would be 0 / 0; its limit is 1.
        const double sinc = std::fabs(a) < sincGuard ? 1.0 : std::sin(std::fmod(a, 2.0 * pi)) / a;
        const double spread = 2.0 * windowWidth * t;
        const double window = std::exp(-pi * spread * spread);
        coefficients[k] = static_cast<float>(window * sinc * 2.0 * cutoff / filterRate);
    }

    return coefficients;
}
}

void Resampler::prepare(double fs, bool up)
{
    const double rate = checkSampleRate(fs);
    const double filterRate = up ? rate : 2.0 * rate;
    const std::uint32_t newInterpolation = up ? 2u : 1u;
    const std::uint32_t newDecimation = up ? 1u : 2u;
    // At a base rate of 48 kHz this gives 64 taps per phase for the upsampler and 127 for the
    // downsampler, whose filter runs at 96 kHz.
    const auto newTaps = static_cast<std::uint64_t>(windowLengthFactor() / windowWidth * filterRate + 1.0);
    const double cutoff = cutoffFactor * rate - cutoffOffsetHz;

    std::vector<std::vector<float>> newPhases;
    newPhases.reserve(newInterpolation);
    for (std::uint32_t p = 0; p < newInterpolation; ++p)
    {
        // The fraction shifts the filter between input samples: the upsampler gets phases at 0 and
        // 0.5, the downsampler a single one at 0.
        const double product = static_cast<double>(p * newDecimation) / newInterpolation;
        newPhases.push_back(designPhase(newTaps, product - std::floor(product), filterRate, cutoff));
    }
    std::vector<float> newHistory(2 * newTaps, 0.0f);

    interpolation = newInterpolation;
    decimation = newDecimation;
    taps = newTaps;
    writePos = 0;
    history.swap(newHistory);
    phases.swap(newPhases);
}

std::uint64_t Resampler::process(const float* src, std::uint64_t srcCount, float* dst, std::uint64_t dstCapacity)
{
    if (taps == 0)
        throw std::logic_error("resampler not prepared");
    // The required size is rounded up: 5 samples going down need (5 + 1) / 2 = 3 places.
    if (dstCapacity < (srcCount * interpolation + decimation - 1) / decimation)
        throw std::length_error("resampler output capacity");

    std::uint64_t next = 0;
    std::uint64_t base = 0;
    std::uint32_t phase = 0;
    std::uint64_t written = 0;

    for (;;)
    {
        // Index of the newest input this output needs. Going up, both phases use the same index;
        // going down, it advances by 2. As each call restarts at phase 0, a downsampler needs even
        // block lengths to keep that spacing across calls.
        const std::uint64_t need = base + (phase * decimation) / interpolation;
        for (; next <= need && next < srcCount; ++next)
            push(src[next]);
        // By now all the input has been pushed, including a last sample that yields no output, so
        // the next call finds a complete history.
        if (need >= srcCount)
            return written;

        dst[written++] = static_cast<float>(convolve(phase));

        if (++phase == interpolation)
        {
            phase = 0;
            base += decimation;
        }
    }
}

void Resampler::push(float sample) noexcept
{
    history[writePos] = sample;
    history[writePos + taps] = sample;
    if (++writePos == taps)
        writePos = 0;
}

double Resampler::convolve(std::uint32_t phase) const noexcept
{
    // push() has already moved writePos past the newest sample, so it points at the oldest one.
    const float* oldestFirst = history.data() + writePos;
    const float* coefficients = phases[phase].data();
    double sum = 0.0;
    for (std::uint64_t l = 0; l < taps; ++l)
        sum += static_cast<double>(oldestFirst[l]) * static_cast<double>(coefficients[l]);
    return sum;
}

/*
 * Adds very quiet, filtered noise to audio. Two integer generators are summed into one raw value
 * per frame, a second-order filter cuts a wide band around 3 kHz out of it, and the result is
 * clamped and added equally to each channel of the frame. prepare() has to run before apply(),
 * because it sets the filter and the block capacity. Generator and filter memories carry over
 * between blocks, so the noise does not depend on how the audio is divided.
 */
#include "DitherGenerator.h"

#include "SampleRateCheck.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
constexpr double pi = 3.14159265358979323846;

constexpr double filterFrequencyHz = 3000.0;
constexpr double filterBandwidthOctaves = 3.0;
constexpr double filterGainLinear = 0.003981071705535; // -48 dB

constexpr double noiseGain = 1.549079418182373;
constexpr double noiseScale = 1.52587890625e-05;         // 2^-16
constexpr double signalScale = 0.9999847412109375;       // 1 - 2^-16, leaves room for the noise under full scale
constexpr double rawScale = 4.656612873077392578125e-10; // 2^-31

constexpr std::uint32_t borrowOffset = 18;
constexpr std::uint32_t congruentialMultiplier = 69069u;
constexpr std::uint32_t congruentialIncrement = 1013904243u;

constexpr std::array<std::uint32_t, 3> swbSeed { 0xCCCD4C2Eu, 0x19991A0Eu, 0xE66698DAu };
constexpr std::uint32_t borrowSeed = 1;
constexpr std::uint32_t congruentialSeed = 0x98948E2Cu;

// For 0xFFFFFFFF the complement is 0 and the result -1; for 0x80000000 the result is -2147483647 -
// 1, so no step overflows.
std::int32_t asSigned(std::uint32_t bits) noexcept
{
    // Two's complement reading without relying on implementation-defined conversion.
    return bits < 0x80000000u ? static_cast<std::int32_t>(bits)
                              : -static_cast<std::int32_t>(~bits) - 1;
}
}

DitherGenerator::DitherGenerator() noexcept
{
    restartGenerator();
}

void DitherGenerator::prepare(double fs, std::uint64_t maxFrames)
{
    // The rate check and the allocation come first: both can throw, and the old filter and buffer
    // must then still be intact.
    const double rate = checkSampleRate(fs);
    std::vector<float> newNoise(maxFrames, 0.0f);

    // The lowest accepted rate, 8000 Hz, gives w0 = 0.75 pi, so sin(w0) stays positive and can be
    // divided by.
    const double w0 = filterFrequencyHz / (rate * 0.5) * pi;
    // The filter's gain at its centre is amplitude squared, hence the root.
    const double amplitude = std::sqrt(filterGainLinear);
    const double alpha = std::sin(w0) * std::sinh(std::log(2.0) * 0.5 * w0 / std::sin(w0) * filterBandwidthOctaves);
    const double a0 = 1.0 + alpha / amplitude;

    b0 = static_cast<float>((1.0 + alpha * amplitude) / a0);
    b1 = static_cast<float>(-2.0 * std::cos(w0) / a0);
    b2 = static_cast<float>((1.0 - alpha * amplitude) / a0);
    a1 = b1;
    a2 = static_cast<float>((1.0 - alpha / amplitude) / a0);
    x1 = x2 = y1 = y2 = 0.0f;
    restartGenerator();
    noise.swap(newNoise);
}

void DitherGenerator::apply(float* audio, std::uint64_t frames, std::uint32_t channels)
{
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("channels");
    if (frames == 0)
        return;
    if (audio == nullptr)
        throw std::invalid_argument("null audio");
    if (frames > noise.size())
        throw std::length_error("dither block exceeds prepared capacity");

    for (std::uint64_t i = 0; i < frames; ++i)
        noise[i] = shape(drawValue());

    for (std::uint64_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            // Full scale still fits after the noise: 1 * (1 - 2^-16) + 2^-16 = 1.
            float& sample = audio[i * channels + c];
            sample = static_cast<float>(static_cast<double>(sample) * signalScale + noise[i]);
        }
}

float DitherGenerator::drawValue() noexcept
{
    // Must be taken before the shift below overwrites swb[2]. The unsigned subtraction wraps, and
    // a difference of 0 also takes the borrow branch, storing 2^32 - 18.
    const std::int32_t difference = asSigned(swb[1] - borrow - swb[2]);
    swb[2] = swb[1];
    swb[1] = swb[0];
    if (difference > 0)
    {
        swb[0] = static_cast<std::uint32_t>(difference);
        borrow = 0;
    }
    else
    {
        swb[0] = static_cast<std::uint32_t>(difference) - borrowOffset;
        borrow = 1;
    }
    congruential = congruential * congruentialMultiplier + congruentialIncrement;

    return static_cast<float>(asSigned(congruential + swb[0]) * rawScale);
}

void DitherGenerator::restartGenerator() noexcept
{
    swb = swbSeed;
    borrow = borrowSeed;
    congruential = congruentialSeed;
}

float DitherGenerator::shape(float value) noexcept
{
    const double y = b0 * static_cast<double>(value) + b1 * static_cast<double>(x1) + b2 * static_cast<double>(x2)
                     - a1 * static_cast<double>(y1) - a2 * static_cast<double>(y2);
    x2 = x1;
    y2 = y1;
    // The memories keep the unclamped output, so the clamp bounds the noise sent out without
    // disturbing the filter.
    x1 = value;
    y1 = static_cast<float>(y);
    const double z = std::clamp(y1 * noiseGain, -1.0, 1.0);
    return static_cast<float>(z * noiseScale);
}

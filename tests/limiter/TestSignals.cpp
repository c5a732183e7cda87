/*
 * Builds prepared limiter engines and repeatable test audio, and runs that audio through an engine
 * block by block. All audio is interleaved, so a signal holds frames * channels samples.
 */
#include "TestSignals.h"

#include <algorithm>
#include <cmath>
#include <random>

LimiterEngine makeEngine(double fs, std::uint32_t channels, std::uint64_t maxFrames,
                         std::initializer_list<ControlSetting> settings)
{
    // The controls are set before prepare, so the engine starts its first block with them already
    // in place.
    LimiterEngine engine;
    for (const auto& [index, value] : settings)
        engine.setControl(index, value);
    engine.prepare(fs, channels, maxFrames);
    return engine;
}

std::vector<float> sineWave(std::uint64_t frames, std::uint32_t channels, double amplitude, double frequency, double fs)
{
    constexpr double twoPi = 6.283185307179586;
    std::vector<float> audio(frames * channels);
    for (std::uint64_t i = 0; i < frames; ++i)
    {
        const auto value = static_cast<float>(amplitude * std::sin(twoPi * frequency * static_cast<double>(i) / fs));
        std::fill_n(audio.begin() + static_cast<std::ptrdiff_t>(i * channels), channels, value);
    }
    return audio;
}

std::vector<float> noiseBurst(std::uint64_t frames, std::uint32_t channels, double amplitude, unsigned seed)
{
    // A fresh generator for each call makes the signal depend on the arguments alone.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> distribution(-amplitude, amplitude);
    std::vector<float> audio(frames * channels);
    for (float& sample : audio)
        sample = static_cast<float>(distribution(generator));
    return audio;
}

std::vector<float> processInBlocks(LimiterEngine& engine, std::vector<float> audio, std::uint32_t channels,
                                   std::uint64_t blockFrames)
{
    const std::uint64_t frames = audio.size() / channels;
    // The last block may be shorter: 300 frames in blocks of 128 run as 128, 128 and 44. The
    // engine keeps its state afterwards.
    for (std::uint64_t start = 0; start < frames; start += blockFrames)
        engine.process(audio.data() + start * channels, std::min(blockFrames, frames - start));
    return audio;
}

float largestMagnitude(const std::vector<float>& samples)
{
    float largest = 0.0f;
    // A NaN is passed over, because std::max keeps its first argument when the comparison is
    // false.
    for (const float sample : samples)
        largest = std::max(largest, std::fabs(sample));
    return largest;
}

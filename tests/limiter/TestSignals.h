#pragma once

#include "LimiterEngine.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

using ControlSetting = std::pair<std::size_t, std::int32_t>;

// An engine prepared with the given settings applied on top of the defaults.
LimiterEngine makeEngine(double fs, std::uint32_t channels, std::uint64_t maxFrames,
                         std::initializer_list<ControlSetting> settings = {});

// Interleaved sine, the same on every channel.
std::vector<float> sineWave(std::uint64_t frames, std::uint32_t channels, double amplitude, double frequency, double fs);

// Interleaved uniform noise in [-amplitude, amplitude], different on each channel.
std::vector<float> noiseBurst(std::uint64_t frames, std::uint32_t channels, double amplitude, unsigned seed);

// Runs `audio` through the engine in blocks of at most `blockFrames` and returns the result.
std::vector<float> processInBlocks(LimiterEngine& engine, std::vector<float> audio, std::uint32_t channels,
                                   std::uint64_t blockFrames);

float largestMagnitude(const std::vector<float>& samples);

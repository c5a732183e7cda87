#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Indices of the limiter engine's integer controls. Levels are in hundredths of a dB.
struct LimiterControl
{
    static constexpr std::size_t threshold = 0;      // the main stage limits at twice this level in dB
    static constexpr std::size_t thresholdSpare = 1; // stored and returned only
    static constexpr std::size_t release = 2;        // larger = slower envelope rise
    static constexpr std::size_t trimLeft = 3;
    static constexpr std::size_t trimRight = 4;
    static constexpr std::size_t switchSpare = 5;    // stored and returned only
    static constexpr std::size_t ceiling = 6;
    static constexpr std::size_t reconstruction = 7; // 1 = limit at twice the rate as well
    static constexpr std::size_t ditherOff = 8;      // 0 = add shaped dither after the ceiling
    static constexpr std::size_t modeSpare = 9;      // stored and returned only
    static constexpr std::size_t count = 10;
};

struct LimiterControlRange
{
    const char* name;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
};

inline constexpr std::array<LimiterControlRange, LimiterControl::count> limiterControlRanges { {
    { "threshold", -3000, 0, -200 },
    { "thresholdSpare", -3000, 0, -200 },
    { "release", 1, 100000, 100 },
    { "trimLeft", -3000, 0, 0 },
    { "trimRight", -3000, 0, 0 },
    { "switchSpare", 0, 1, 1 },
    { "ceiling", -3000, 0, 0 },
    { "reconstruction", 0, 1, 0 },
    { "ditherOff", 0, 1, 1 },
    { "modeSpare", 0, 11, 0 },
} };

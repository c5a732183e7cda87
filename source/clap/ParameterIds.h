#pragma once

#include <cstdint>

namespace halvek::clap
{
/** A parameter's CLAP id. Hosts store these in sessions and automation: never change or reuse one. */
struct ParameterIdRecord
{
    const char* parameterId;
    std::uint32_t clapId;
};

/** Every parameter of every module, the host bypass included. */
inline constexpr ParameterIdRecord parameterIds[] {
    { "in", 1 },
    { "out", 2 },
    { "weight", 10 },
    { "heat", 11 },
    { "air", 12 },
    { "punch", 13 },
    { "ignite", 14 },
    { "body_enabled", 20 },
    { "tape_enabled", 21 },
    { "glisk_enabled", 22 },
    { "attack_enabled", 23 },
    { "density_enabled", 24 },
    { "limiter_enabled", 30 },
    { "limiter_threshold", 31 },
    { "limiter_release", 32 },
    { "bypass", 99 },
};

/** The id of a parameter, or 0 (no parameter has it) for one missing from the table. */
constexpr std::uint32_t clapIdOf (const char* parameterId)
{
    for (const auto& record : parameterIds)
    {
        const char* a = record.parameterId;
        const char* b = parameterId;

        while (*a != 0 && *a == *b)
        {
            ++a;
            ++b;
        }

        if (*a == *b)
            return record.clapId;
    }

    return 0;
}
} // namespace halvek::clap

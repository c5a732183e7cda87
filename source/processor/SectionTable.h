#pragma once

#include "ChainSlots.h"

#include <array>
#include <cstdint>

namespace halvek
{
/** One tone section: how users see it, its two parameters and where it sits in the chain. */
struct SectionInfo
{
    const char* displayName;
    const char* amountId;
    const char* enabledId;
    std::int64_t chainSlot;
};

/** Row number = variant index of that section's single-section plug-in. */
inline constexpr std::array<SectionInfo, 5> sectionTable { {
    { "Body", "weight", "body_enabled", 1 },
    { "Tape", "heat", "tape_enabled", 3 },
    { "Glisk", "air", "glisk_enabled", 4 },
    { "Attack", "punch", "attack_enabled", 5 },
    { "Density", "ignite", "density_enabled", 2 },
} };


/** A control of the processing chain, by slot: input gain, the five sections, output gain. */
struct ChainSlotInfo
{
    const char* parameterId;
    const char* parameterName;
};

inline constexpr std::array<ChainSlotInfo, ChainSlot::count> chainSlots { {
    { "in", "Input (dB)" },
    { "weight", "Body" },
    { "ignite", "Density" },
    { "heat", "Tape" },
    { "air", "Glisk" },
    { "punch", "Attack" },
    { "out", "Output (dB)" },
} };

/** The section table row of a chain slot 1..5. */
const SectionInfo& sectionForChainSlot (int chainSlot);

inline constexpr const char* limiterEnabledId = "limiter_enabled";
inline constexpr const char* limiterThresholdId = "limiter_threshold";
inline constexpr const char* limiterReleaseId = "limiter_release";
} // namespace halvek

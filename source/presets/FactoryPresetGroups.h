#pragma once

#include <array>

namespace halvek
{
/** A heading of the factory presets as the manual's presets page groups them: one per plug-in, its presets
    those of factoryPresetsFor (heading), in that order. */
struct FactoryPresetGroup
{
    const char* heading;
    int variant;
};

/** In the manual's order. */
extern const std::array<FactoryPresetGroup, 6> factoryPresetGroups;
} // namespace halvek

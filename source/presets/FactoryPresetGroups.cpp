/*
 * Defines the one table that pairs each preset heading with the variant index of its plug-in.
 */
#include "FactoryPresetGroups.h"

namespace halvek
{
const std::array<FactoryPresetGroup, 6> factoryPresetGroups { {
    { "Halvek Vantry Glisk", 2 },
    { "Halvek Vantry Body", 0 },
    { "Halvek Vantry Tape", 1 },
    { "Halvek Vantry Attack", 3 },
    { "Halvek Vantry Density", 4 },
    { "Halvek Vantry Tamsel Master", -1 },
} };
} // namespace halvek

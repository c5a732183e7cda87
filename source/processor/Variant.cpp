/*
 * Checks variant indices and derives names from them, such as "Halvek Vantry Glisk" and "HVGlisk"
 * for 2.
 */
#include "Variant.h"

#include "SectionTable.h"

#include <stdexcept>

namespace halvek
{
int Variant::validated (int variantIndex)
{
    // Only the upper end is tested, since negative values mean the full finisher. The name
    // functions below don't check, so validate first.
    if (variantIndex >= static_cast<int> (sectionTable.size()))
        throw std::invalid_argument ("variant index names no section");

    return variantIndex;
}

juce::String Variant::pluginName (int variantIndex)
{
    if (isFullFinisher (variantIndex))
        return "Halvek Vantry Tamsel Master";

    return juce::String ("Halvek Vantry ") + sectionTable[static_cast<size_t> (variantIndex)].displayName;
}

juce::Identifier Variant::stateType (int variantIndex)
{
    if (isFullFinisher (variantIndex))
        return "CorvaneFinish";

    return juce::String ("HV") + sectionTable[static_cast<size_t> (variantIndex)].displayName;
}
} // namespace halvek

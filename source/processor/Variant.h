#pragma once

#include <juce_core/juce_core.h>

namespace halvek
{
/** Negative = the full finisher, 0..4 = a row of the section table. */
struct Variant
{
    static bool isFullFinisher (int variantIndex) noexcept { return variantIndex < 0; }

    /** Refuses indices that name no section row, before anything reads the table. */
    static int validated (int variantIndex);

    static juce::String pluginName (int variantIndex);
    static juce::Identifier stateType (int variantIndex);
};
} // namespace halvek

#pragma once

#include <juce_core/juce_core.h>

namespace halvek
{
/** A name the user gives a preset; it becomes the name of a file in each format's folder. */
struct PresetName
{
    static constexpr int maximumLength = 64;

    /** Why the name cannot be used, or empty when it can. */
    static juce::String problemWith (const juce::String& name);
};
} // namespace halvek

#pragma once

#include <juce_core/juce_core.h>

namespace halvek
{
// The installed manual's page for one plug-in.
struct ManualPage
{
    // The page's file name: the Tamsel Master has its own, the single sections share one.
    static juce::String pageFor (int variant);

    // The page in the first manual found: beside the module (the archives), then where the package and the
    // Windows installer put it. A non-existent file when there is none.
    static juce::File find (int variant);
};
} // namespace halvek

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek::art
{
// The hearts pip, filling the box.
juce::Path makeHeartPath (juce::Rectangle<float> box);
} // namespace halvek::art

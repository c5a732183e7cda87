#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek::preview
{
// The Glisk page as its editor draws it, at a fixed moment of the animation.
juce::Image renderGliskPage (int width, int height, float amount);
} // namespace halvek::preview

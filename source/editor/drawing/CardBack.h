#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The back of the playing card, 256 x 358, drawn rather than embedded.
juce::Image drawCardBack();
} // namespace halvek

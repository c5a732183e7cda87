#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The sprite sheet's tile under a design-canvas rectangle; shares the sheet's pixels.
juce::Image cutSprite (const juce::Image& sheet, int x, int y, int w, int h);

// A private copy of the backdrop under one section column (row of the section table).
juce::Image cutSectionColumn (const juce::Image& backdrop, int row);
} // namespace halvek

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The maker's mark: a thick half ring open to the right with an upright bar in its opening.
// Only the box's left, top and height are used; the mark is 0.92 x height wide.
juce::Path makeBrandMarkPath (juce::Rectangle<float> box);
void drawBrandMark (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour);
} // namespace halvek

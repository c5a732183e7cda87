#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// Blends a filled disc with a one-pixel soft edge straight into a picture's pixels, without the
// path and edge table a Graphics ellipse builds: many small discs a frame then cost little more
// than their pixels. Centre and radius in the picture's pixels.
void blendSoftDisc (juce::Image::BitmapData& picture, juce::Point<float> centre, float radius, juce::Colour colour);
} // namespace halvek

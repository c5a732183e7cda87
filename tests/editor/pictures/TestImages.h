#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek::test
{
// A picture whose every pixel differs from its neighbours, so a cut's origin can be read back.
juce::Image makeCoordinateImage (int width, int height, juce::Image::PixelFormat format = juce::Image::ARGB);

// Every pixel of `a` equals the pixel of `b` at the same place (formats may differ).
bool samePixels (const juce::Image& a, const juce::Image& b);
} // namespace halvek::test

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace halvek
{
// How many device pixels one editor pixel covers where this context draws: 1 on a plain
// display, the host's content scale or the display's scale otherwise.
inline float devicePixelScale (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

// The size in device pixels of a width or height in editor pixels, never below one pixel.
inline int devicePixels (float editorPixels, float scale)
{
    return std::max (1, juce::roundToInt (editorPixels * scale));
}

// Draws a picture prepared at device resolution over an area given in editor pixels. When the
// picture is that area's device size the renderer copies its pixels without resampling.
inline void drawAtDeviceResolution (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    if (picture.isValid())
        g.drawImageTransformed (picture, juce::AffineTransform::scale (area.getWidth() / (float) picture.getWidth(),
                                                                       area.getHeight() / (float) picture.getHeight())
                                             .translated (area.getX(), area.getY()));
}

// Keeps drawing inside the circle or ellipse that fills an area. A round picture drawn turned or
// scaled then costs only the pixels of its disc, not of its whole square.
inline void clipToDisc (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path disc;
    disc.addEllipse (area);
    g.reduceClipRegion (disc);
}
} // namespace halvek

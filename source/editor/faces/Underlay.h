#pragma once

#include "drawing/DeviceResolution.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace halvek
{
// A picture of everything under a face's moving parts at the window's device resolution, so
// that a 60 Hz repaint of one art window copies its backdrop instead of composing it again.
// It follows a few eased levels (the section switches, the limiter) and is composed again, whole,
// when one of them moves: composed in parts, its resampled pictures would come out a shade
// different where a part begins. Opaque, so it is kept without alpha: copying it is then a plain
// copy of pixels.
template <size_t levelCount>
class Underlay
{
public:
    using Levels = std::array<float, levelCount>;

    // Brings the picture up to the window's size and scale and to these levels; `paint` draws
    // the whole picture in editor pixels.
    template <typename Painter>
    void refresh (juce::Rectangle<int> editorBounds, float scale, const Levels& levels, Painter&& paint)
    {
        if (image.isValid() && editorBounds == bounds && scale == pixelScale && levels == shownLevels)
            return;

        const auto w = std::max (1, editorBounds.getWidth()), h = std::max (1, editorBounds.getHeight());
        if (editorBounds != bounds || scale != pixelScale || image.isNull())
            image = juce::Image (juce::Image::RGB, devicePixels ((float) w, scale), devicePixels ((float) h, scale), false);

        bounds = editorBounds;
        pixelScale = scale;
        shownLevels = levels;

        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) image.getWidth() / (float) w, (float) image.getHeight() / (float) h));
        paint (g);
    }

    void draw (juce::Graphics& g) const { drawAtDeviceResolution (g, image, bounds.toFloat()); }

private:
    juce::Image image;
    juce::Rectangle<int> bounds;
    float pixelScale = 0.0f;
    Levels shownLevels {};
};
} // namespace halvek

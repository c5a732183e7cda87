#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace halvek::art
{
struct DiscPixel
{
    int x, y;
    float dx, dy, r; // from the centre to the pixel's centre
    float cover; // anti-aliased coverage at the rim
};

// Visits every pixel of a round part (knob, screw, reel, well) inside `bounds`.
template <typename Visit>
void forEachDiscPixel (juce::Point<float> centre, float radius, juce::Rectangle<int> bounds, Visit&& visit)
{
    const auto box = juce::Rectangle<float> (radius * 2.0f + 2.0f, radius * 2.0f + 2.0f).withCentre (centre).getSmallestIntegerContainer().getIntersection (bounds);
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const auto dx = (float) x + 0.5f - centre.x, dy = (float) y + 0.5f - centre.y;
            const auto r = std::sqrt (dx * dx + dy * dy);
            const auto cover = juce::jlimit (0.0f, 1.0f, radius + 0.5f - r);
            if (cover > 0.0f)
                visit (DiscPixel { x, y, dx, dy, r, cover });
        }
}
} // namespace halvek::art

/*
 * Builds the mark as one path of two separate shapes, scaled from half the box's height, and fills
 * it in a single colour.
 */
#include "drawing/BrandMark.h"

namespace halvek
{
juce::Path makeBrandMarkPath (juce::Rectangle<float> box)
{
    const auto x = box.getX();
    const auto y = box.getY();
    const auto h = box.getHeight();
    const auto r = h / 2.0f;
    const auto k = x + r;
    const auto a = y + r;

    juce::Path mark;
    mark.startNewSubPath (k, y);
    // Two curves run down the outer left side; the later one returns up the inner side.
    mark.cubicTo (x + 0.22f * r, y, x, a - 0.59f * r, x, a);
    mark.cubicTo (x, a + 0.59f * r, x + 0.22f * r, y + h, k, y + h);
    mark.lineTo (k, a + 0.5f * r);
    mark.cubicTo (k - 0.7f * r, a + 0.5f * r, k - 0.7f * r, a - 0.5f * r, k, a - 0.5f * r);
    mark.closeSubPath();
    // For a 100 high box at x 0 the bar spans 66.5 to 92.
    mark.addRoundedRectangle (k + 0.33f * r, a - 0.5f * r, 0.51f * r, r, 0.27f * r);
    return mark;
}

void drawBrandMark (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (makeBrandMarkPath (box));
}
} // namespace halvek

/*
 * Paints the card from back to front into a new image, so later shapes hide earlier ones.
 */
#include "drawing/CardBack.h"

#include "drawing/BrandMark.h"

namespace halvek
{
juce::Image drawCardBack()
{
    // Cleared to transparent, which leaves the corners outside the rounded card see-through.
    juce::Image back (juce::Image::ARGB, 256, 358, true);
    juce::Graphics g (back);

    g.setColour (juce::Colour (0xfff6e8ca));
    g.fillRoundedRectangle (5.0f, 5.0f, 246.0f, 348.0f, 21.0f);
    g.setColour (juce::Colour (0xff55191a));
    g.fillRoundedRectangle (20.0f, 20.0f, 216.0f, 318.0f, 14.0f);
    g.setColour (juce::Colour (0xffc79d62));
    g.drawRoundedRectangle (25.0f, 25.0f, 206.0f, 308.0f, 9.0f, 2.5f);

    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 6; ++j)
            drawBrandMark (g,
                           { 30.0f + 36.0f * (float) j, 32.0f + 41.0f * (float) i, 18.0f, 18.0f },
                           juce::Colour (0xffd6a577));

    // Centred on the canvas at (128, 179). It is painted after the grid, so it covers the small
    // marks in the middle and the loop need not skip them.
    const juce::Rectangle<float> medallion (76.0f, 127.0f, 104.0f, 104.0f);
    g.setColour (juce::Colour (0xff3a1011));
    g.fillEllipse (medallion);
    g.setColour (juce::Colour (0xffdbb980));
    g.drawEllipse (medallion, 2.5f);

    drawBrandMark (g, { 98.0f, 148.0f, 64.0f, 64.0f }, juce::Colour (0xfff4d9a5));
    return back;
}
} // namespace halvek

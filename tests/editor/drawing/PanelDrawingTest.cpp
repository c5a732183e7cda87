/*
 * Checks the panel's brand mark and its font. The mark is measured first as a path, for its size
 * and place in a box, and then painted into an image to see which parts are filled. The font is
 * checked for an installed typeface, its height and its weight.
 */
#include "drawing/BrandMark.h"
#include "drawing/PanelFont.h"

#include <gtest/gtest.h>

namespace halvek
{
namespace
{
    // The bar ends 0.84 of the radius right of the ring's centre, so the mark is 0.92 x height
    // wide whatever the box's width.
    TEST (BrandMark, SpansAFractionOfItsHeightFromTheBoxsLeftEdge)
    {
        // The box is three times as wide as it is high, so a mark that followed the width would
        // fail: 0.92 x 100 gives 92.
        const auto bounds = makeBrandMarkPath ({ 10.0f, 20.0f, 300.0f, 100.0f }).getBounds();
        EXPECT_NEAR (bounds.getX(), 10.0f, 0.01f);
        EXPECT_NEAR (bounds.getY(), 20.0f, 0.01f);
        EXPECT_NEAR (bounds.getWidth(), 92.0f, 0.01f);
        EXPECT_NEAR (bounds.getHeight(), 100.0f, 0.01f);
    }

    TEST (BrandMark, LeavesTheHoleOfItsHalfRingOpen)
    {
        juce::Image canvas (juce::Image::ARGB, 120, 120, true);
        {
            juce::Graphics g (canvas);
            drawBrandMark (g, { 10.0f, 10.0f, 100.0f, 100.0f }, juce::Colours::white);
        }
        // The ring's centre is at (60, 60) and its radius is 50, so the bar ends at 60 + 42 = 102,
        // just short of the last point at 106.
        EXPECT_EQ (canvas.getPixelAt (20, 60).getAlpha(), 255) << "ring";
        EXPECT_EQ (canvas.getPixelAt (55, 60).getAlpha(), 0) << "hole";
        EXPECT_EQ (canvas.getPixelAt (80, 60).getAlpha(), 255) << "bar";
        EXPECT_EQ (canvas.getPixelAt (106, 60).getAlpha(), 0) << "beyond the bar";
    }

    TEST (PanelFont, UsesArialOrItsMetricTwinAndKeepsBold)
    {
        const auto name = panelTypefaceName();
        EXPECT_TRUE (name == "Arial" || name == "Liberation Sans") << name;
        // A typeface that is not installed would be replaced by another, with letters of other
        // widths.
        EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (name)) << name << " is not installed";

        const auto font = makePanelFont (20.0f);
        EXPECT_TRUE (font.isBold());
        EXPECT_EQ (font.getTypefaceName(), name);
        EXPECT_FLOAT_EQ (font.getHeight(), 20.0f);
        EXPECT_FALSE (makePanelFont (12.0f, juce::Font::plain).isBold());
    }
} // namespace
} // namespace halvek

/*
 * Checks how pictures are cut from the large artwork sheets, using generated sheets of 2172 by 724
 * pixels. Rectangles are given in design units and must come out as exact sheet pixels. The two
 * kinds of cut differ in ownership: a sprite tile goes on sharing the sheet's pixels, while a
 * section column is a copy of its own. An empty sheet gives an empty picture in both cases.
 */
#include "layout/DesignCanvas.h"
#include "pictures/ArtworkCuts.h"
#include "TestImages.h"

#include <gtest/gtest.h>

namespace halvek
{
namespace
{
    struct TileCase
    {
        const char* name;
        DesignRect design;
        juce::Rectangle<int> pixels;
    };

    class SpriteTiles : public ::testing::TestWithParam<TileCase>
    {
    };

    TEST_P (SpriteTiles, CutsTheScaledRectangleAndSharesTheSheetsPixels)
    {
        const auto& c = GetParam();
        auto sheet = test::makeCoordinateImage (2172, 724);
        const auto tile = cutSprite (sheet, c.design.x, c.design.y, c.design.w, c.design.h);

        ASSERT_EQ (tile.getWidth(), c.pixels.getWidth());
        ASSERT_EQ (tile.getHeight(), c.pixels.getHeight());
        EXPECT_EQ (tile.getPixelAt (0, 0), sheet.getPixelAt (c.pixels.getX(), c.pixels.getY()));
        // getRight and getBottom lie one past the last pixel, hence the - 1: the glisk tile ends
        // at 954 + 235 - 1 = 1188 and 247 + 177 - 1 = 423. Checking both corners catches a shifted
        // cut as well as a wrong size.
        EXPECT_EQ (tile.getPixelAt (tile.getWidth() - 1, tile.getHeight() - 1),
                   sheet.getPixelAt (c.pixels.getRight() - 1, c.pixels.getBottom() - 1));

        // The change is made in the sheet after the cut, so it can show up in the tile only if the
        // two share memory.
        sheet.setPixelAt (c.pixels.getX() + 3, c.pixels.getY() + 2, juce::Colours::hotpink);
        EXPECT_EQ (tile.getPixelAt (3, 2), juce::Colours::hotpink);
    }

    INSTANTIATE_TEST_SUITE_P (PanelSprites, SpriteTiles,
                              ::testing::Values (TileCase { "glisk", sectionArtAreas[2], { 954, 247, 235, 177 } },
                                                 TileCase { "reelLeft", reelAreas[0], { 654, 264, 134, 133 } },
                                                 TileCase { "reelRight", reelAreas[1], { 793, 264, 133, 133 } },
                                                 TileCase { "faderCap", faderCapArea, { 1799, 367, 48, 47 } }),
                              [] (const auto& testCase) { return std::string (testCase.param.name); });

    TEST (SpriteTiles, OfAnEmptySheetIsEmpty)
    {
        EXPECT_FALSE (cutSprite ({}, 900, 233, 222, 167).isValid());
    }

    // The copy lets the editor drop the backdrop after cutting. A JUCE clipped image keeps its
    // source alive, so a shared cut would hold the whole backdrop in memory as long as the column
    // exists.
    TEST (SectionColumn, GliskColumnIsAPrivateCopyOfItsPixels)
    {
        auto backdrop = test::makeCoordinateImage (2172, 724, juce::Image::RGB);
        const auto column = cutSectionColumn (backdrop, 2);

        ASSERT_EQ (column.getWidth(), 246);
        ASSERT_EQ (column.getHeight(), 387);
        EXPECT_EQ (column.getPixelAt (0, 0), backdrop.getPixelAt (947, 206));
        // The last pixel is 947 + 245 = 1192 across and 206 + 386 = 592 down.
        EXPECT_EQ (column.getPixelAt (245, 386), backdrop.getPixelAt (1192, 592));

        const auto before = column.getPixelAt (10, 10);
        // This is the backdrop pixel under (10, 10) of the column, 947 + 10 and 206 + 10; the
        // column must not follow the change.
        backdrop.setPixelAt (957, 216, juce::Colours::hotpink);
        EXPECT_EQ (column.getPixelAt (10, 10), before);
    }

    TEST (SectionColumn, OfAnEmptyBackdropIsEmpty)
    {
        EXPECT_FALSE (cutSectionColumn ({}, 2).isValid());
    }
} // namespace
} // namespace halvek

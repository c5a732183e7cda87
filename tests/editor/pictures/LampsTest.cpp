/*
 * Checks how lamp pictures are derived and cut: makeRedLamp recolours a lit picture into a
 * separate one, and loadLampCells supplies the round and bar lamps, each lit and unlit. The
 * recolouring is tested with single pixels of known colour, the cells by their size and
 * brightness.
 */
#include "pictures/Lamps.h"

#include <gtest/gtest.h>

namespace halvek
{
namespace
{
    struct RedCase
    {
        juce::uint32 lit;
        juce::uint32 red;
    };

    class RedLamp : public ::testing::TestWithParam<RedCase>
    {
    };

    // Red and alpha stay; green and blue become 0.27 and 0.18 of green cubed.
    TEST_P (RedLamp, KeepsRedAndAlphaAndCollapsesGreenAndBlue)
    {
        // The picture starts transparent and one pixel is set at unequal coordinates, so swapping
        // x and y would read an empty pixel.
        juce::Image lit (juce::Image::ARGB, 4, 4, true);
        lit.setPixelAt (1, 2, juce::Colour (GetParam().lit));
        const auto red = makeRedLamp (lit);
        const auto got = red.getPixelAt (1, 2), want = juce::Colour (GetParam().red);
        EXPECT_EQ (got.getAlpha(), want.getAlpha());
        // One step of tolerance allows for rounding: amber's green gives 0.329 x 0.27 x 255 =
        // 22.6, expected as 0x17, which is 23.
        EXPECT_NEAR (got.getRed(), want.getRed(), 1);
        EXPECT_NEAR (got.getGreen(), want.getGreen(), 1);
        EXPECT_NEAR (got.getBlue(), want.getBlue(), 1);
    }

    INSTANTIATE_TEST_SUITE_P (Pixels, RedLamp,
                              ::testing::Values (RedCase { 0xffffffff, 0xffff452e }, // white highlight keeps some warmth
                                                 RedCase { 0xffffb040, 0xffff170f }, // amber: g = 0.69, cubed 0.329
                                                 RedCase { 0xff808080, 0xff800906 }, // g = 0.502, cubed 0.1265
                                                 RedCase { 0xff000000, 0xff000000 }));

    TEST (RedLamp, IsAPrivateCopy)
    {
        // The pixels start uninitialised here, so the clear below must come before anything reads
        // them.
        juce::Image lit (juce::Image::ARGB, 2, 2, false);
        lit.clear (lit.getBounds(), juce::Colour (0xffffb040));
        const auto red = makeRedLamp (lit);
        EXPECT_FALSE (red == lit);
        EXPECT_EQ (lit.getPixelAt (0, 0), juce::Colour (0xffffb040));
    }

    TEST (RedLamp, OfAnEmptyPictureIsEmpty)
    {
        EXPECT_FALSE (makeRedLamp ({}).isValid());
    }

    TEST (LampCells, AreTheFourQuartersOfTheSheet)
    {
        const auto cells = loadLampCells();
        // An image's bounds start at (0, 0) even when it is cut from a larger one, so this proves
        // the size alone. The brightness checks below are what tell lit cells from unlit ones.
        for (const auto* cell : { &cells.roundUnlit, &cells.roundLit, &cells.barUnlit, &cells.barLit })
            EXPECT_EQ (cell->getBounds(), juce::Rectangle<int> (0, 0, 192, 192));

        // Lit cells glow amber at their centre; unlit ones are far darker.
        const auto lit = cells.roundLit.getPixelAt (96, 96), unlit = cells.roundUnlit.getPixelAt (96, 96);
        EXPECT_GT (lit.getRed(), lit.getBlue() + 60);
        EXPECT_GT (lit.getBrightness(), unlit.getBrightness() + 0.3f);
        EXPECT_GT (cells.barLit.getPixelAt (96, 96).getBrightness(), cells.barUnlit.getPixelAt (96, 96).getBrightness() + 0.3f);
        EXPECT_EQ (cells.roundUnlit.getPixelAt (2, 2).getAlpha(), 0);
    }
} // namespace
} // namespace halvek

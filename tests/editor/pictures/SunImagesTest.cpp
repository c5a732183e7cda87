/*
 * Checks the pictures behind the animated sun: film frames cut from a sheet, and a sunspot mask
 * computed from a photo. The frame tests compare cuts with the sheet, then measure how much
 * neighbouring frames differ to show that the film loops smoothly. The mask tests plant one pixel
 * of known green in a bright photo and predict its alpha, then try the embedded photo. A last test
 * runs the preparation of both films and the mask together.
 */
#include "pictures/EmbeddedArtwork.h"
#include "pictures/SunImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace halvek
{
namespace
{
    // A frame's index and the sheet position of its top left pixel. With six frames of 192 pixels
    // to a row, index 7 is row 1, column 1, so it starts at (192, 192).
    struct FrameCase
    {
        int index, x, y;
    };

    class FilmFrames : public ::testing::TestWithParam<FrameCase>
    {
    };

    TEST_P (FilmFrames, AreCutRowByRowFromTheTopLeft)
    {
        const auto& c = GetParam();
        juce::Image frames[filmFrameCount];
        loadFilmFrames ("TamselSolarFootage_png", frames);
        auto sheet = loadEmbeddedImage ("TamselSolarFootage_png");

        const auto& frame = frames[c.index];
        ASSERT_EQ (frame.getBounds(), juce::Rectangle<int> (0, 0, 192, 192));
        for (const auto p : { juce::Point<int> (96, 96), juce::Point<int> (60, 130), juce::Point<int> (191, 191) })
            EXPECT_EQ (frame.getPixelAt (p.x, p.y), sheet.getPixelAt (c.x + p.x, c.y + p.y));

        // Frames share the sheet's pixels rather than copying them.
        const auto kept = sheet.getPixelAt (c.x + 96, c.y + 96);
        // The sheet was loaded separately from the frames, so seeing the pink through a frame
        // proves that both loads share one store. The old colour must go back for later users of
        // that store, and EXPECT rather than ASSERT lets the restoring line run even after a
        // failure.
        sheet.setPixelAt (c.x + 96, c.y + 96, juce::Colours::hotpink);
        EXPECT_EQ (frame.getPixelAt (96, 96), juce::Colours::hotpink);
        sheet.setPixelAt (c.x + 96, c.y + 96, kept);
    }

    INSTANTIATE_TEST_SUITE_P (Grid, FilmFrames,
                              ::testing::Values (FrameCase { 0, 0, 0 }, FrameCase { 7, 192, 192 }, FrameCase { 35, 960, 960 }));

    TEST (FilmFrames, AreTransparentOutsideTheDisc)
    {
        juce::Image frames[filmFrameCount];
        loadFilmFrames ("TamselSolarPale_png", frames);
        for (const auto& frame : frames)
        {
            EXPECT_EQ (frame.getPixelAt (2, 2).getAlpha(), 0);
            EXPECT_EQ (frame.getPixelAt (96, 96).getAlpha(), 255);
        }
    }

    // Mean over the pixels of the summed channel differences, from 0 to 4 x 255 = 1020. Both
    // pictures should have the same size, since the loops follow a. Empty pictures give 0.0 / 0,
    // which is NaN.
    double meanDifference (const juce::Image& a, const juce::Image& b)
    {
        double sum = 0.0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                     + std::abs (p.getBlue() - q.getBlue()) + std::abs (p.getAlpha() - q.getAlpha());
            }
        return sum / (a.getWidth() * a.getHeight());
    }

    TEST (FilmFrames, LoopWithoutASeam)
    {
        // Frames 4..35 loop, and the painter ends each pass cross-fading into frames 0..3, so both the
        // wrap from 35 to 4 and the bridge from 3 to 4 must look like any ordinary step of the film.
        for (const auto* name : { "TamselSolarFootage_png", "TamselSolarPale_png" })
        {
            juce::Image frames[filmFrameCount];
            loadFilmFrames (name, frames);

            // The largest step inside the loop is the yardstick: if it were 2.0, the wrap could
            // differ by up to 2.3. Should the frames be empty, std::max drops the NaN, the
            // yardstick stays 0 and the first check below fails.
            double ordinaryStep = 0.0;
            for (int j = 4; j < 35; ++j)
                ordinaryStep = std::max (ordinaryStep, meanDifference (frames[j], frames[j + 1]));

            EXPECT_GT (ordinaryStep, 0.0) << name << ": the film moves";
            EXPECT_LE (meanDifference (frames[35], frames[4]), 1.15 * ordinaryStep) << name;
            EXPECT_LE (meanDifference (frames[3], frames[4]), 1.15 * ordinaryStep) << name;
            for (int j = 0; j < 3; ++j)
                EXPECT_LE (meanDifference (frames[j], frames[j + 1]), 1.15 * ordinaryStep) << name << " " << j;
        }
    }

    TEST (FilmFrames, OfAMissingSheetAreEmpty)
    {
        juce::Image frames[filmFrameCount];
        loadFilmFrames ("nothing_png", frames);
        for (const auto& frame : frames)
            EXPECT_FALSE (frame.isValid());
    }

    // A photo that is bright everywhere except one pixel of the spot tile set to `green`.
    juce::Image photoWithGreenAt (int x, int y, juce::uint8 green)
    {
        juce::Image photo (juce::Image::RGB, 768, 768, false);
        photo.clear (photo.getBounds(), juce::Colour (0xffffe0a0));
        // The spot tile starts at (272, 442) in the photo. Red stays at 255 whatever the case, so
        // a stain here can come from green alone; the surrounding green of 0xe0, or 0.88, is
        // bright enough to leave the mask clear.
        photo.setPixelAt (272 + x, 442 + y, juce::Colour ((juce::uint8) 255, green, (juce::uint8) 40));
        return photo;
    }

    struct MaskCase
    {
        int x, y;
        juce::uint8 green;
        juce::uint8 alpha;
    };

    class SunspotMask : public ::testing::TestWithParam<MaskCase>
    {
    };

    TEST_P (SunspotMask, StainsDarkPixelsAndFadesAtTheTileEdges)
    {
        const auto& c = GetParam();
        // The cap of 0.89 is a limit, not a factor: green 128 gives 0.33, or alpha 84, unscaled.
        // The edge fade comes after the cap, since green 0 gives 0.62 x 2.8 = 1.74, which is cut
        // to 0.89 and then multiplied by 0.51 to reach 116.
        const auto mask = makeSunspotMask (photoWithGreenAt (c.x, c.y, c.green));
        ASSERT_EQ (mask.getBounds(), juce::Rectangle<int> (0, 0, 110, 76));
        const auto pixel = mask.getPixelAt (c.x, c.y);
        EXPECT_EQ (pixel.getAlpha(), c.alpha);
        // A fully transparent pixel keeps no colour in premultiplied storage, so there is nothing
        // to compare at alpha 0.
        if (c.alpha > 0)
        {
            // Premultiplied storage may move a dark channel by a step.
            EXPECT_NEAR (pixel.getRed(), 0x20, 2);
            EXPECT_NEAR (pixel.getGreen(), 0x08, 2);
            EXPECT_NEAR (pixel.getBlue(), 0x06, 2);
        }
        EXPECT_EQ (mask.getPixelAt (50, 38).getAlpha(), 0) << "bright photosphere stays clear";
    }

    INSTANTIATE_TEST_SUITE_P (Pixels, SunspotMask,
                              ::testing::Values (MaskCase { 20, 30, 0, 227 }, // dark, deep inside: at most 0.89
                                                 MaskCase { 0, 30, 0, 0 }, // on the tile's edge
                                                 MaskCase { 3, 30, 0, 116 }, // 0.51 x 0.89
                                                 MaskCase { 20, 30, 159, 0 }, // green 0.62 or brighter
                                                 MaskCase { 20, 30, 255, 0 },
                                                 MaskCase { 20, 30, 128, 84 })); // (0.62 - 0.502) x 2.8

    TEST (SunspotMask, OfTheEmbeddedPhotoHoldsASpotGroupOnAClearPhotosphere)
    {
        const auto mask = makeSunspotMask (loadEmbeddedImage ("TamselSunspots_jpg"));
        int opaque = 0, clear = 0;
        for (int y = 0; y < mask.getHeight(); ++y)
            for (int x = 0; x < mask.getWidth(); ++x)
            {
                const auto a = mask.getPixelAt (x, y).getAlpha();
                opaque += a > 200 ? 1 : 0;
                clear += a == 0 ? 1 : 0;
            }
        // Alpha peaks at 227, so values above 200 mark the dark cores. The tile has 110 x 76 =
        // 8360 pixels, of which more than 4180 must be fully clear.
        EXPECT_GT (opaque, 200);
        EXPECT_GT (clear, mask.getWidth() * mask.getHeight() / 2);
    }

    TEST (SunImages, AreAllPrepared)
    {
        juce::Image footage[filmFrameCount], pale[filmFrameCount], spots;
        prepareSunImages (footage, pale, spots);
        EXPECT_TRUE (footage[35].isValid());
        EXPECT_TRUE (pale[35].isValid());
        EXPECT_EQ (spots.getBounds(), juce::Rectangle<int> (0, 0, 110, 76));
    }
} // namespace
} // namespace halvek

/*
 * Checks that eraseBackdropLabels paints labels out of a backdrop and leaves the rest alone. The
 * fixture tests erase one label, number 2, from a synthetic picture whose colours encode position,
 * then compare it with the untouched original to pin down the region, its border, the feathered
 * rim and the inner ramp. The later tests erase with -1 for the whole panel, use the embedded
 * backdrop to show that its shared pixels survive, and pass an empty picture.
 */
#include "pictures/EmbeddedArtwork.h"
#include "pictures/LabelErasure.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvek
{
namespace
{
    // Glisk's label region on the 2172 x 724 backdrop: pixels 968..1170 by 210..250.
    constexpr int x0 = 968, x1 = 1171, y0 = 210, y1 = 251;

    bool insideGliskRegion (int x, int y)
    {
        return x >= x0 && x < x1 && y >= y0 && y < y1;
    }

    class GliskErasure : public ::testing::Test
    {
    protected:
        juce::Image original = test::makeCoordinateImage (2172, 724, juce::Image::RGB);
        // Copying a juce::Image copies a handle, so both members share one pixel store until SetUp
        // runs. The erasure must detach before it writes, or original would change too.
        juce::Image erased = original;

        void SetUp() override { eraseBackdropLabels (erased, 2); }
    };

    TEST_F (GliskErasure, WorksOnAPrivateCopy)
    {
        // Image equality compares the pixel store, not colours, so this shows that the handles
        // have parted. The next check uses a newly made picture because original itself might have
        // been written to.
        EXPECT_FALSE (erased == original);
        EXPECT_TRUE (test::samePixels (original, test::makeCoordinateImage (2172, 724, juce::Image::RGB)));
    }

    TEST_F (GliskErasure, ChangesNothingOutsideItsRegion)
    {
        for (int y = 0; y < 724; ++y)
            for (int x = 0; x < 2172; ++x)
                if (! insideGliskRegion (x, y) && erased.getPixelAt (x, y) != original.getPixelAt (x, y))
                    FAIL() << "pixel " << x << ", " << y << " changed";
    }

    TEST_F (GliskErasure, KeepsTheRegionsBorderPixels)
    {
        for (int x = x0; x < x1; ++x)
        {
            EXPECT_EQ (erased.getPixelAt (x, y0), original.getPixelAt (x, y0)) << x;
            EXPECT_EQ (erased.getPixelAt (x, y1 - 1), original.getPixelAt (x, y1 - 1)) << x;
        }
        for (int y = y0; y < y1; ++y)
        {
            EXPECT_EQ (erased.getPixelAt (x0, y), original.getPixelAt (x0, y)) << y;
            EXPECT_EQ (erased.getPixelAt (x1 - 1, y), original.getPixelAt (x1 - 1, y)) << y;
        }
    }

    TEST_F (GliskErasure, FillsTheInnerPixelsWithTheRampBetweenItsNeighbours)
    {
        for (int y = y0 + 5; y < y1 - 5; ++y)
        {
            // The ramp runs between the columns just outside the region, which the erasure leaves
            // unchanged. Red is 199 at column 967 and 147 at column 1171, so at x = 1070, 102/203
            // of the way along, the fill's red is about 173.
            const auto left = original.getPixelAt (x0 - 1, y);
            const auto right = original.getPixelAt (x1, y);
            for (int x = x0 + 5; x < x1 - 5; ++x)
                ASSERT_EQ (erased.getPixelAt (x, y), left.interpolatedWith (right, (float) (x - x0) / (float) (x1 - x0))) << x << ", " << y;
        }
    }

    TEST_F (GliskErasure, FeathersTowardsTheBorder)
    {
        // Two pixels in from the top: 40 % of the way from the old colour to the ramp.
        const auto x = 1070, y = y0 + 2;
        const auto fill = original.getPixelAt (x0 - 1, y).interpolatedWith (original.getPixelAt (x1, y), (float) (x - x0) / (float) (x1 - x0));
        EXPECT_EQ (erased.getPixelAt (x, y), original.getPixelAt (x, y).interpolatedWith (fill, 0.4f));
    }

    TEST (FullPanelErasure, AlsoRemovesTheThresholdCaptionAndTheCard)
    {
        const auto original = test::makeCoordinateImage (2172, 724, juce::Image::RGB);
        auto erased = original;
        eraseBackdropLabels (erased, -1);

        struct Probe { int x, y; };
        // Centres of the five label regions, the THRESHOLD caption and the card.
        for (const auto p : { Probe { 512, 230 }, Probe { 785, 230 }, Probe { 1069, 230 }, Probe { 1334, 230 },
                              Probe { 1604, 230 }, Probe { 1825, 281 }, Probe { 221, 295 } })
            EXPECT_NE (erased.getPixelAt (p.x, p.y), original.getPixelAt (p.x, p.y)) << p.x << ", " << p.y;

        // The RELEASE caption stays.
        EXPECT_EQ (erased.getPixelAt (1940, 281), original.getPixelAt (1940, 281));
    }

    TEST (EmbeddedBackdropErasure, LeavesTheCachedPixelsForTheNextEditor)
    {
        const juce::Rectangle<int> region { x0, y0, x1 - x0, y1 - y0 };
        auto first = loadEmbeddedImage ("OstrelBackdrop_png");
        ASSERT_TRUE (first.isValid());
        // A clipped image shares its parent's pixels. Without createCopy, an erasure that wrote in
        // place would alter this reference too, and the comparison with the second load would
        // prove nothing.
        const auto decoded = first.getClippedImage (region).createCopy();
        eraseBackdropLabels (first, 2);
        ASSERT_FALSE (test::samePixels (first.getClippedImage (region), decoded));

        auto second = loadEmbeddedImage ("OstrelBackdrop_png");
        EXPECT_TRUE (test::samePixels (second.getClippedImage (region), decoded));
        eraseBackdropLabels (second, 2);
        EXPECT_TRUE (test::samePixels (first, second));
    }

    TEST (EmbeddedBackdropErasure, LeavesTheOtherLabelsOfASectionPage)
    {
        const auto cached = loadEmbeddedImage ("OstrelBackdrop_png");
        auto glisk = cached;
        eraseBackdropLabels (glisk, 2);
        // This area surrounds (512, 230), the centre of another label, so erasing label 2 must
        // leave it as loaded.
        EXPECT_TRUE (test::samePixels (glisk.getClippedImage ({ 400, 210, 200, 40 }), cached.getClippedImage ({ 400, 210, 200, 40 })));
    }

    TEST (EmptyBackdropErasure, StaysEmpty)
    {
        juce::Image empty;
        eraseBackdropLabels (empty, -1);
        EXPECT_FALSE (empty.isValid());
    }
} // namespace
} // namespace halvek

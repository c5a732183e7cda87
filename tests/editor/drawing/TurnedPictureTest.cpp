// Round pictures turned onto their discs and film layers blended by our own pixel loops, held
// against what the renderer's own drawing makes of the same.

#include <drawing/TurnedPicture.h>
#include <drawing/WeightedBlend.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

namespace halvek::test
{
namespace
{
    // A round, half-transparent picture with detail at every scale: rings, spokes and a hard edge.
    juce::Image patternedDisc (int size)
    {
        juce::Image picture (juce::Image::ARGB, size, size, true);
        juce::Graphics g (picture);
        const auto bounds = picture.getBounds().toFloat();
        g.setColour (juce::Colour (0xc0d06020));
        g.fillEllipse (bounds);
        g.setColour (juce::Colour (0xff2040f0));
        for (int spoke = 0; spoke < 6; ++spoke)
        {
            // The six spokes stand 60 degrees apart, starting from straight up. They are what
            // shows a wrong angle, as the rings look the same however they are turned.
            const auto angle = (float) spoke * juce::MathConstants<float>::pi / 3.0f;
            g.drawLine (juce::Line<float>::fromStartAndAngle (bounds.getCentre(), 0.45f * (float) size, angle), 0.06f * (float) size);
        }
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.fillEllipse (bounds.reduced (0.4f * (float) size));
        return picture;
    }

    int largestDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        // The worst single channel counts, in steps of 0 to 255, not the average. One misplaced
        // pixel is therefore enough to fail a comparison.
        int largest = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                largest = std::max ({ largest, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                      std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
            }
        return largest;
    }

    // A source size in pixels, the disc it is drawn onto and a turn in radians about the disc's
    // centre.
    struct TurnCase
    {
        int sourceSize;
        juce::Rectangle<float> disc;
        float angle;
    };

    // GoogleTest finds this by its name and by the namespace of its argument, and uses it to
    // describe a failing case; without it the report would show the raw bytes of the struct.
    void PrintTo (const TurnCase& c, std::ostream* out)
    {
        *out << c.sourceSize << " px onto " << c.disc.toString() << " turned " << c.angle;
    }

    // Enlarged, reduced and near its own size; turned a little, a lot and not at all; placed off
    // the pixel grid.
    const TurnCase turnCases[] {
        { 64, { 10.3f, 12.6f, 150.0f, 150.0f }, 0.3f },
        { 192, { 20.0f, 20.0f, 90.0f, 90.0f }, 2.5f },
        { 96, { 40.5f, 30.25f, 100.0f, 100.0f }, 0.0f },
        { 120, { 7.0f, 9.0f, 121.0f, 121.0f }, -1.2f },
    };

    class TurnedPictureCases : public ::testing::TestWithParam<TurnCase>
    {
    };

    TEST_P (TurnedPictureCases, MatchesTheRenderersTurnedDrawingAndLeavesAllOutsideTheDiscAlone)
    {
        const auto& c = GetParam();
        const auto source = patternedDisc (c.sourceSize);
        // An opaque background keeps both results opaque, so that differences are differences of
        // colour.
        juce::Image background (juce::Image::ARGB, 200, 200, false);
        background.clear (background.getBounds(), juce::Colour (0xff305030));

        // Copies of a JUCE image share their pixels, so separate ones are made. Otherwise both
        // drawings would land in the same picture.
        auto ours = background.createCopy(), theirs = background.createCopy();
        {
            juce::Graphics g (ours);
            TurnedPicture turned;
            turned.draw (g, source, c.disc, c.angle);
        }
        {
            juce::Graphics g (theirs);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // The transform comes first, so the clip and the picture are both laid out in the
            // turned space. Turning a circle about its own centre leaves the clip where it was.
            g.addTransform (juce::AffineTransform::rotation (c.angle, c.disc.getCentreX(), c.disc.getCentreY()));
            juce::Path disc;
            disc.addEllipse (c.disc);
            g.reduceClipRegion (disc);
            g.drawImage (source, c.disc, juce::RectanglePlacement::stretchToFit);
        }

        // Well inside the disc both sample the same picture; the rim differs only in how each
        // softens the edge.
        const auto inside = c.disc.reduced (0.2f * c.disc.getWidth()).toNearestInt();
        EXPECT_LE (largestDifference (ours, theirs, inside), 6);
        // The rim is included here. The wide limit allows for the different edges but still
        // catches a picture that is misplaced or missing.
        EXPECT_LE (largestDifference (ours, theirs, background.getBounds()), 80);

        // A pixel a little way outside the disc keeps the background exactly.
        const auto outside = c.disc.getCentre() + juce::Point<float> (0.5f * c.disc.getWidth() + 2.0f, 0.0f);
        // Guards the test's own geometry: a case placed too near the right edge would have its
        // sample point outside the image. For the first case the point is at x = 85.3 + 75 + 2 =
        // 162.3 of 200.
        ASSERT_TRUE (background.getBounds().contains (outside.toInt()));
        EXPECT_EQ (ours.getPixelAt (outside.toInt().x, outside.toInt().y), background.getPixelAt (0, 0));
    }

    INSTANTIATE_TEST_SUITE_P (Placements, TurnedPictureCases, ::testing::ValuesIn (turnCases));

    TEST (TurnedPicture, CoversTheDiscsAreaAtDeviceResolution)
    {
        // The source is opaque and white right into its corners, so the alpha in the target comes
        // from the disc's coverage alone, and the corners have to be cut away to reach the
        // expected area.
        juce::Image opaque (juce::Image::ARGB, 32, 32, false);
        opaque.clear (opaque.getBounds(), juce::Colours::white);
        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (scale);
            const juce::Rectangle<float> disc (5.25f, 6.5f, 40.0f, 40.0f);
            juce::Image target (juce::Image::ARGB, juce::roundToInt (60 * scale), juce::roundToInt (60 * scale), true);
            {
                juce::Graphics g (target);
                g.addTransform (juce::AffineTransform::scale (scale));
                TurnedPicture().draw (g, opaque, disc, 0.7f);
            }
            double covered = 0.0;
            for (int y = 0; y < target.getHeight(); ++y)
                for (int x = 0; x < target.getWidth(); ++x)
                    covered += target.getPixelAt (x, y).getFloatAlpha();
            // The radius is 20, so the area is about 1257 device pixels at scale 1 and four times
            // that, 5027, at scale 2. One per cent leaves little room for a gap or an overlap
            // along the rim.
            const auto area = juce::MathConstants<double>::pi * 400.0 * scale * scale;
            EXPECT_NEAR (covered, area, 0.01 * area);
        }
    }

    TEST (WeightedBlend, LaysEachPictureOverTheOneBeneathAsDrawingItWithItsOpacityWould)
    {
        constexpr int size = 48;
        auto under = patternedDisc (size);
        const auto first = patternedDisc (size).rescaled (size, size); // the same picture, a second layer
        // This layer fills the upper half only, so the lower half tests that transparent pixels
        // leave what is beneath unchanged. It also covers the top-left corner, outside the disc,
        // where the last check would notice if it were blended.
        juce::Image second (juce::Image::ARGB, size, size, true);
        {
            juce::Graphics g (second);
            g.setColour (juce::Colour (0x9040ff80));
            g.fillRect (0, 0, size, size / 2);
        }

        // The order is from the bottom up: the second picture lies over the result of the first.
        // Reversing them would change the colours wherever both have something to show.
        const std::array<WeightedPicture, 2> layers { { { &first, 0.8f }, { &second, 0.35f } } };
        juce::Image ours (juce::Image::ARGB, size, size, true);
        // The target starts out transparent, so the picture underneath has to be carried over by
        // this call along with the layers.
        blendWeighted (ours, under, layers.data(), layers.size());

        auto theirs = under.createCopy();
        {
            juce::Graphics g (theirs);
            for (const auto& layer : layers)
            {
                g.setOpacity (layer.weight);
                g.drawImageAt (*layer.picture, 0, 0);
            }
        }
        // Trimming 9 pixels from each side of 48 leaves a square of 30, whose corners are 21.2
        // from the centre and so within the disc's radius of 24. Two steps allow for rounding as
        // the layers are blended.
        EXPECT_LE (largestDifference (ours, theirs, juce::Rectangle<int> (size, size).reduced (size / 5)), 2);

        // Outside the disc the layers are not blended: the corners keep what lay under.
        EXPECT_EQ (ours.getPixelAt (0, 0), under.getPixelAt (0, 0));
    }

    TEST (WeightedBlend, LeavesOutAPictureOfAnotherSize)
    {
        juce::Image under (juce::Image::ARGB, 16, 16, false), larger (juce::Image::ARGB, 17, 17, false);
        under.clear (under.getBounds(), juce::Colours::red);
        larger.clear (larger.getBounds(), juce::Colours::blue);
        // At full weight an opaque blue layer would hide the red entirely. Red at the centre
        // therefore shows both that the 17 pixel picture was left out of the 16 pixel target and
        // that the picture beneath was still copied.
        const WeightedPicture layer { &larger, 1.0f };
        juce::Image target (juce::Image::ARGB, 16, 16, true);
        blendWeighted (target, under, &layer, 1);
        EXPECT_EQ (target.getPixelAt (8, 8), juce::Colours::red);
    }
} // namespace
} // namespace halvek::test

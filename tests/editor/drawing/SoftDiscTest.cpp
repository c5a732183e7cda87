// Small glowing discs blended straight into pixels.

#include <drawing/SoftDisc.h>

#include <gtest/gtest.h>

#include <cmath>

namespace halvek::test
{
namespace
{
    // Adds up alpha as a fraction, so a fully covered pixel counts as 1 and an edge pixel as its
    // share. On a transparent image with white drawn into it, the sum is the drawn area in pixels.
    double coveredArea (const juce::Image& image)
    {
        double sum = 0.0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getFloatAlpha();
        return sum;
    }

    TEST (SoftDisc, CoversItsOwnAreaWithAnOpaqueCoreAndASoftEdge)
    {
        for (const auto radius : { 0.3f, 1.2f, 4.0f })
        {
            SCOPED_TRACE (radius);
            juce::Image image (juce::Image::ARGB, 16, 16, true);
            {
                // The inner scope ends the direct pixel access before the image is read back.
                juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
                blendSoftDisc (pixels, { 8.0f, 8.0f }, radius, juce::Colours::white);
            }
            const auto area = juce::MathConstants<double>::pi * radius * radius;
            // The fixed 0.15 matters for tiny discs: radius 0.3 covers 0.28 and may be off by
            // 0.18, while radius 4 covers 50.3 and may be off by 5.2.
            EXPECT_NEAR (coveredArea (image), area, 0.1 * area + 0.15);
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "nothing beyond the edge";
            // The centre is a pixel corner, so the far corner of pixel (8, 8) is 1.41 away. A
            // radius of 1.2 does not cover that pixel wholly; 4 does, even with a soft edge.
            if (radius > 2.0f)
            {
                EXPECT_EQ (image.getPixelAt (8, 8), juce::Colours::white);
            }
        }
    }

    TEST (SoftDisc, BlendsOverWhatIsThereAndStaysInsideThePicture)
    {
        juce::Image image (juce::Image::ARGB, 8, 8, false);
        image.clear (image.getBounds(), juce::Colours::black);
        {
            juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
            // Half off the top-left corner and half-transparent.
            blendSoftDisc (pixels, { 0.0f, 0.0f }, 3.0f, juce::Colours::white.withAlpha (0.5f));
        }
        // Three quarters of this disc have negative coordinates and must be left out. What remains
        // is white at half opacity over black, about 128, and the picture stays opaque.
        const auto centre = image.getPixelAt (0, 0);
        EXPECT_EQ (centre.getAlpha(), 255);
        EXPECT_NEAR (centre.getRed(), 128, 1);
        EXPECT_EQ (image.getPixelAt (7, 7), juce::Colours::black);
    }
} // namespace
} // namespace halvek::test

/*
 * Checks the two sides of the playing card. The front is made by finding the opaque face inside
 * the card picture, bringing it to 500 by 700 and tinting its light pixels warmer; the back is
 * drawn by code. Small generated cards pin down the trim threshold and the tint arithmetic, while
 * the embedded card shows the whole path on real artwork. The source picture comes from a shared
 * cache, so preparing a face must never write to it.
 */
#include "drawing/CardBack.h"
#include "pictures/CardFace.h"
#include "pictures/EmbeddedArtwork.h"
#include "TestImages.h"

#include <gtest/gtest.h>

namespace halvek
{
namespace
{
    TEST (CardTrim, FindsTheFaceOfTheEmbeddedCard)
    {
        EXPECT_EQ (findCardTrim (loadEmbeddedImage ("TamselPokerCard_png")), juce::Rectangle<int> (21, 20, 1017, 1444));
    }

    // The strong block has alpha 171 and the strip above it 170, one step either side of the
    // threshold. If 170 counted too, the trim would grow to (0, 0, 40, 16), the union of both.
    TEST (CardTrim, CountsOnlyAlphaAbove170)
    {
        juce::Image card (juce::Image::ARGB, 40, 30, true);
        card.clear ({ 5, 6, 20, 10 }, juce::Colours::white.withAlpha ((juce::uint8) 171));
        card.clear ({ 0, 0, 40, 3 }, juce::Colours::white.withAlpha ((juce::uint8) 170));
        EXPECT_EQ (findCardTrim (card), juce::Rectangle<int> (5, 6, 20, 10));
    }

    TEST (CardTrim, KeepsAPictureWithoutOpaquePixelsWhole)
    {
        juce::Image faint (juce::Image::ARGB, 40, 30, true);
        faint.clear (faint.getBounds(), juce::Colours::white.withAlpha ((juce::uint8) 170));
        EXPECT_EQ (findCardTrim (faint), faint.getBounds());

        // One opaque pixel would give a trim of 1 by 1, so a face that small is rejected and the
        // whole picture is used, just as when nothing is opaque.
        juce::Image dot (juce::Image::ARGB, 40, 30, true);
        dot.setPixelAt (7, 9, juce::Colours::white);
        EXPECT_EQ (findCardTrim (dot), dot.getBounds()) << "a single column or row is not a card";
    }

    TEST (CardFace, IsTheTrimmedCardAt500By700WithWarmedWhites)
    {
        const auto face = prepareCardFace();
        ASSERT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 500, 700));

        // The trimmed card is opaque to its straight edges; the paper is cream, not blue-white.
        const auto paper = face.getPixelAt (250, 18);
        EXPECT_EQ (paper.getAlpha(), 255);
        EXPECT_GT (paper.getRed(), paper.getGreen());
        EXPECT_GT (paper.getGreen(), paper.getBlue() + 10);
        // Comparing juce::Image objects tests whether they share the same pixel data, not whether
        // they look alike.
        EXPECT_FALSE (face == loadEmbeddedImage ("TamselPokerCard_png"));
    }

    TEST (CardFace, LeavesTheCachedCardUntouched)
    {
        // The cached image shares its pixels with whoever loads it, so the reference has to be a
        // deep copy; a plain assignment would change along with it.
        const auto cached = loadEmbeddedImage ("TamselPokerCard_png");
        const auto before = cached.createCopy();
        const auto face = prepareCardFace();
        EXPECT_TRUE (test::samePixels (cached, before));
        EXPECT_TRUE (test::samePixels (loadEmbeddedImage ("TamselPokerCard_png"), before));
    }

    // A card whose opaque face is already 500 x 700 is not resampled, so every pixel is its
    // source pixel warmed: green scaled by 1 - 0.026 t, blue by 1 - 0.095 t, t = (g - 0.52) 2.1.
    TEST (CardFace, WarmsAFaceAlready500By700OnAPrivateCopy)
    {
        struct Probe
        {
            int x, y;
            juce::Colour source, expected;
        };
        // For the second probe g = 153 / 255 = 0.6 and t = 0.08 x 2.1 = 0.168, so green becomes
        // 153 x 0.9956 = 152.3 and blue 200 x 0.984 = 196.8, rounded to 152 and 197. Red never
        // changes. The first two probes sit in opposite corners, so an offset in the trim would
        // show as well.
        const Probe probes[] = {
            { 0, 0, juce::Colour (200, 255, 255), juce::Colour (200, 248, 231) }, // t clamps to 1
            { 499, 699, juce::Colour (90, 153, 200), juce::Colour (90, 152, 197) }, // t = 0.168
            { 250, 350, juce::Colour (100, 132, 50), juce::Colour (100, 132, 50) }, // below 0.52: t = 0
            { 17, 400, juce::Colour (255, 230, 180), juce::Colour (255, 225, 166) }, // t = 0.802
        };

        // The margin stays transparent, so the trim finds exactly the block at (7, 13). The probes
        // are placed with that same offset and are opaque, which leaves the trim unchanged.
        juce::Image card (juce::Image::ARGB, 520, 740, true);
        card.clear ({ 7, 13, 500, 700 }, juce::Colour (240, 230, 210));
        for (const auto& p : probes)
            card.setPixelAt (7 + p.x, 13 + p.y, p.source);
        const auto before = card.createCopy();

        const auto face = prepareCardFace (card);
        ASSERT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 500, 700));
        for (const auto& p : probes)
            EXPECT_EQ (face.getPixelAt (p.x, p.y), p.expected) << p.x << ", " << p.y;
        EXPECT_TRUE (test::samePixels (card, before)) << "the tint reached the source card";
    }

    TEST (CardBack, IsDrawnOnATransparent256By358Picture)
    {
        const auto back = drawCardBack();
        ASSERT_EQ (back.getBounds(), juce::Rectangle<int> (0, 0, 256, 358));
        // The corner must stay clear, so the drawn card does not fill its picture to the corners.
        // The other samples are exact colours, so they have to lie in flat areas, away from
        // smoothed edges.
        EXPECT_EQ (back.getPixelAt (1, 1).getAlpha(), 0);
        EXPECT_EQ (back.getPixelAt (10, 179), juce::Colour (0xfff6e8ca));
        EXPECT_EQ (back.getPixelAt (128, 21), juce::Colour (0xff55191a));
        EXPECT_EQ (back.getPixelAt (128, 140), juce::Colour (0xff3a1011)) << "medallion";
    }
} // namespace
} // namespace halvek

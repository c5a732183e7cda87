/*
 * Pins down how the card pictures are prepared: the trim rectangle found from alpha, the face made
 * from the embedded picture, and the drawn back. The trim tests add small synthetic images in
 * which one step of alpha or a single pixel decides the result. Face and back are checked for size
 * first and then at sampled pixels, so new artwork or colours need new expectations here.
 */
#include "CardBack.h"
#include "CardFace.h"
#include "EmbeddedArtwork.h"

#include <gtest/gtest.h>

namespace halvek
{
namespace
{
    TEST (CardTrim, FindsTheFaceOfTheEmbeddedCard)
    {
        EXPECT_EQ (findCardTrim (loadEmbeddedImage ("TamselPokerCard_png")), juce::Rectangle<int> (21, 20, 1017, 1444));
    }

    TEST (CardTrim, CountsOnlyAlphaAbove170)
    {
        juce::Image card (juce::Image::ARGB, 40, 30, true);
        card.clear ({ 5, 6, 20, 10 }, juce::Colours::white.withAlpha ((juce::uint8) 171));
        // The fainter strip touches the top and both sides; if 170 counted, the trim would grow to
        // (0, 0, 40, 16).
        card.clear ({ 0, 0, 40, 3 }, juce::Colours::white.withAlpha ((juce::uint8) 170));
        EXPECT_EQ (findCardTrim (card), juce::Rectangle<int> (5, 6, 20, 10));
    }

    TEST (CardTrim, KeepsAPictureWithoutOpaquePixelsWhole)
    {
        juce::Image faint (juce::Image::ARGB, 40, 30, true);
        faint.clear (faint.getBounds(), juce::Colours::white.withAlpha ((juce::uint8) 170));
        EXPECT_EQ (findCardTrim (faint), faint.getBounds());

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
        // The margin of 10 rejects paper that is barely off neutral.
        EXPECT_GT (paper.getGreen(), paper.getBlue() + 10);
        // Images compare equal when they share pixel data, so this asks that the face has pixels
        // of its own.
        EXPECT_FALSE (face == loadEmbeddedImage ("TamselPokerCard_png"));
    }

    TEST (CardBack, IsDrawnOnATransparent256By358Picture)
    {
        const auto back = drawCardBack();
        ASSERT_EQ (back.getBounds(), juce::Rectangle<int> (0, 0, 256, 358));
        EXPECT_EQ (back.getPixelAt (1, 1).getAlpha(), 0);
        EXPECT_EQ (back.getPixelAt (10, 179), juce::Colour (0xfff6e8ca));
        EXPECT_EQ (back.getPixelAt (128, 21), juce::Colour (0xff55191a));
        EXPECT_EQ (back.getPixelAt (128, 140), juce::Colour (0xff3a1011)) << "medallion";
    }
} // namespace
} // namespace halvek

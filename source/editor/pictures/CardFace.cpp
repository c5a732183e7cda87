/*
 * Turns a card picture into the face the editor shows: crop to the opaque bounds, rescale, then
 * tint pixel by pixel. The embedded card comes from the shared image cache, so the tint must be
 * written to separate pixels, or later users of the cached picture would get the changed colours.
 */
#include "pictures/CardFace.h"

#include "pictures/EmbeddedArtwork.h"

#include <algorithm>

namespace halvek
{
juce::Rectangle<int> findCardTrim (const juce::Image& card)
{
    const juce::Image::BitmapData pixels (card, juce::Image::BitmapData::readOnly);
    // The edges start inside out, so the first opaque pixel sets all four. If there is none, the
    // maxima stay at -1 and the test below fails.
    int minX = card.getWidth(), minY = card.getHeight(), maxX = -1, maxY = -1;

    for (int y = 0; y < card.getHeight(); ++y)
        for (int x = 0; x < card.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() > 170)
            {
                minX = std::min (minX, x);
                maxX = std::max (maxX, x);
                minY = std::min (minY, y);
                maxY = std::max (maxY, y);
            }

    // Both edges are inclusive, hence the added 1: columns 10 to 19 are 10 pixels wide.
    if (maxX > minX && maxY > minY)
        return { minX, minY, maxX - minX + 1, maxY - minY + 1 };

    return card.getBounds();
}

juce::Image prepareCardFace()
{
    return prepareCardFace (loadEmbeddedImage (cardPictureName));
}

juce::Image prepareCardFace (const juce::Image& card)
{
    if (! card.isValid())
        return {};

    const auto trimmed = card.getClippedImage (findCardTrim (card));
    auto face = trimmed.rescaled (500, 700, juce::Graphics::highResamplingQuality);
    if (face == trimmed)
        face = face.createCopy(); // a trim already 500 x 700 comes back sharing the card's pixels

    juce::Image::BitmapData pixels (face, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < face.getHeight(); ++y)
        for (int x = 0; x < face.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            const auto g = c.getFloatGreen();
            // The tint starts above a green of 0.52 and is full near 1.0, so dark print keeps its
            // colour. A green of 0.76 gives t of about 0.5, which takes 1.3 % off green and 4.8 %
            // off blue.
            const auto t = juce::jlimit (0.0f, 1.0f, (g - 0.52f) * 2.1f);
            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (c.getFloatRed(), g * (1.0f - 0.026f * t),
                                                                    c.getFloatBlue() * (1.0f - 0.095f * t), c.getFloatAlpha()));
        }

    return face;
}
} // namespace halvek

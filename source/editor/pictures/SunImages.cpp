/*
 * Prepares the sun's pictures: two film sheets cut into frames, and a stain mask made from a patch
 * of a photograph. The frames share their sheet's pixels, while the mask is a new picture in one
 * colour whose alpha carries the shape.
 */
#include "pictures/SunImages.h"

#include "pictures/EmbeddedArtwork.h"

#include <algorithm>

namespace halvek
{
void loadFilmFrames (const char* name, juce::Image frames[filmFrameCount])
{
    const auto sheet = loadEmbeddedImage (name);
    // Frames run left to right, six to a row, so frame 8 sits in column 2 of row 1.
    for (int j = 0; j < filmFrameCount; ++j)
        frames[j] = sheet.getClippedImage ({ filmFrameSize * (j % 6), filmFrameSize * (j / 6), filmFrameSize, filmFrameSize });
}

juce::Image makeSunspotMask (const juce::Image& photo)
{
    const auto group = photo.getClippedImage ({ 272, 442, 110, 76 });
    if (! group.isValid())
        return {};

    const auto w = group.getWidth();
    const auto h = group.getHeight();
    juce::Image mask (juce::Image::ARGB, w, h, true);

    const juce::Image::BitmapData source (group, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target (mask, juce::Image::BitmapData::writeOnly);
    const juce::Colour stain (0xff200806);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto green = source.getPixelColour (x, y).getFloatGreen();
            const auto d = (float) std::min ({ x, y, w - 1 - x, h - 1 - y });
            // The first factor fades the patch in from its border and is full from 6 pixels
            // inwards, which hides the cut edge. The second grows as green drops below 0.62: a
            // green of 0.42 gives 0.56, and the limit of 0.89 is reached near 0.3.
            const auto alpha = juce::jlimit (0.0f, 1.0f, 0.17f * d) * juce::jlimit (0.0f, 0.89f, (0.62f - green) * 2.8f);
            target.setPixelColour (x, y, stain.withAlpha (alpha));
        }

    return mask;
}

void prepareSunImages (juce::Image footageFrames[filmFrameCount],
                       juce::Image paleFrames[filmFrameCount],
                       juce::Image& sunspotMask)
{
    loadFilmFrames (footageFilmName, footageFrames);
    loadFilmFrames (paleFilmName, paleFrames);
    sunspotMask = makeSunspotMask (loadEmbeddedImage ("TamselSunspots_jpg"));
}
} // namespace halvek

/*
 * Builds and compares the pictures used by the picture tests, going through BitmapData for direct
 * pixel access.
 */
#include "TestImages.h"

namespace halvek::test
{
juce::Image makeCoordinateImage (int width, int height, juce::Image::PixelFormat format)
{
    juce::Image image (format, width, height, false);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    // Blue holds the bits that red and green lose, so positions stay unique up to 4096 pixels each
    // way. For example, (1070, 212) becomes red 46, green 212, blue 0x40.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) (x & 0xff), (juce::uint8) (y & 0xff),
                                                       (juce::uint8) (((x >> 8) << 4) | (y >> 8)), (juce::uint8) 255));
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Equal bounds let one pair of loops index both pictures.
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (pa.getPixelColour (x, y) != pb.getPixelColour (x, y))
                return false;
    return true;
}
} // namespace halvek::test

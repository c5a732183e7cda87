/*
 * Finishes a picture in place, scaling each pixel by a corner falloff and a diagonal light
 * gradient and then adding noise. The noise depends only on the generator and the pixel position,
 * so repeated runs match.
 */
#include "PhotoFinish.h"

namespace halvek::art
{
void addPhotoFinish (juce::Image& image, const Noise& noise, float vignette, float grain, float keyLight)
{
    const auto cx = (float) image.getWidth() * 0.5f, cy = (float) image.getHeight() * 0.5f;
    // Squared distance from centre to corner, which makes the falloff ratio 1 there: a vignette of
    // 0.3 leaves 0.7 of the light.
    const auto reach = cx * cx + cy * cy;

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            if (c.getAlpha() == 0)
                continue;

            const auto dx = (float) x - cx, dy = (float) y - cy;
            // Runs from 0 at the upper left to nearly 1 at the lower right, so a keyLight of 0.05
            // scales by 1.025 down to about 0.975.
            const auto across = 0.6f * (float) x / (float) image.getWidth() + 0.4f * (float) y / (float) image.getHeight();
            const auto fall = (1.0f - vignette * (dx * dx + dy * dy) / reach) * (1.0f + keyLight * (0.5f - across));
            // One value shared by all three channels varies brightness; the separate draws for red
            // and blue add a weaker colour tint.
            const auto luma = grain * noise.white (x, y);
            const auto chroma = 0.35f * grain;
            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (c.getFloatRed() * fall + luma + chroma * noise.white (x, y, 1),
                                                                    c.getFloatGreen() * fall + luma,
                                                                    c.getFloatBlue() * fall + luma + chroma * noise.white (x, y, 2),
                                                                    c.getFloatAlpha()));
        }
}
} // namespace halvek::art

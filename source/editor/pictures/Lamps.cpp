/*
 * Cuts the lamp sheet into four cells and derives red lamps from lit ones. The cells share the
 * cached sheet's pixels, so the recolouring works on a copy.
 */
#include "pictures/Lamps.h"

#include "pictures/EmbeddedArtwork.h"

namespace halvek
{
LampCells loadLampCells()
{
    const auto sheet = loadEmbeddedImage ("TamselLed_png");
    // The order must match the fields of LampCells: round lamps in the top row, bars below, unlit
    // on the left.
    return { sheet.getClippedImage ({ 0, 0, 192, 192 }), sheet.getClippedImage ({ 192, 0, 192, 192 }),
             sheet.getClippedImage ({ 0, 192, 192, 192 }), sheet.getClippedImage ({ 192, 192, 192, 192 }) };
}

juce::Image makeRedLamp (const juce::Image& lit)
{
    auto red = lit.createCopy();
    if (! red.isValid())
        return {};

    juce::Image::BitmapData pixels (red, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < red.getHeight(); ++y)
        for (int x = 0; x < red.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            const auto g = c.getFloatGreen();
            // Cubing leaves a warm tint only where the lamp is brightest: a green of 1.0 becomes
            // 0.27, but 0.5 becomes about 0.03.
            const auto cube = g * g * g;
            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (c.getFloatRed(), 0.27f * cube, 0.18f * cube, c.getFloatAlpha()));
        }

    return red;
}
} // namespace halvek

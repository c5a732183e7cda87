/*
 * Blends one soft-edged disc into an ARGB bitmap, visiting only the disc's bounding square clipped
 * to the picture.
 */
#include "drawing/SoftDisc.h"

#include <cmath>

namespace halvek
{
void blendSoftDisc (juce::Image::BitmapData& picture, juce::Point<float> centre, float radius, juce::Colour colour)
{
    // The loop treats the memory as PixelARGB, so other pixel formats have to be turned away
    // first.
    if (radius <= 0.0f || colour.isTransparent() || picture.pixelFormat != juce::Image::ARGB)
        return;

    const auto reach = radius + 0.5f;
    const auto x0 = std::max (0, (int) std::floor (centre.x - reach)), x1 = std::min (picture.width, (int) std::ceil (centre.x + reach));
    const auto y0 = std::max (0, (int) std::floor (centre.y - reach)), y1 = std::min (picture.height, (int) std::ceil (centre.y + reach));
    // A disc smaller than a pixel covers only its own area.
    const auto smallness = std::min (1.0f, 4.0f * radius * radius);

    for (int y = y0; y < y1; ++y)
    {
        const auto dy = (float) y + 0.5f - centre.y;
        auto* pixel = reinterpret_cast<juce::PixelARGB*> (picture.getPixelPointer (x0, y));

        for (int x = x0; x < x1; ++x, ++pixel)
        {
            const auto dx = (float) x + 0.5f - centre.x;
            // Coverage falls from 1 to 0 across the pixel around the rim: at radius 3, a pixel
            // centre 3 away gets 0.5 and one 3.5 away nothing.
            const auto cover = juce::jlimit (0.0f, 1.0f, reach - std::sqrt (dx * dx + dy * dy)) * smallness;
            if (cover > 0.0f)
                pixel->blend (colour.withMultipliedAlpha (cover).getPixelARGB());
        }
    }
}
} // namespace halvek

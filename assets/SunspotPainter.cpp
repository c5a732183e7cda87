/*
 * Paints a square photo of the sun's disc, pixel by pixel. Surface texture and limb darkening set
 * a brightness, the spot table multiplies it down, and the result is tinted per channel and
 * blended onto black at the rim. The grain finish runs last, over the completed picture.
 */
#include "Painters.h"
#include "PhotoFinish.h"
#include "SolarSurface.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    struct Spot
    {
        // Both radii are compared with the same wobbled distance, so umbra must stay below
        // penumbra for a dark core to keep its lighter ring.
        float x, y, umbra, penumbra; // photo pixels
    };

    // The group sits inside the tile the editor cuts, (272, 442, 110, 76), clear of its edges.
    constexpr Spot spots[] = {
        { 312.0f, 478.0f, 9.0f, 21.0f },
        { 346.0f, 470.0f, 5.0f, 12.0f },
        { 360.0f, 490.0f, 3.5f, 8.0f },
        { 292.0f, 494.0f, 2.5f, 6.0f },
        { 332.0f, 498.0f, 2.0f, 5.0f },
    };
} // namespace

juce::Image paintSunspotPhoto()
{
    constexpr int size = 768;
    constexpr float radius = 372.0f, centre = size * 0.5f;
    const Noise noise (0x5a075u);
    juce::Image photo (juce::Image::RGB, size, size, true, juce::SoftwareImageType());

    {
        juce::Image::BitmapData pixels (photo, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const auto dx = ((float) x + 0.5f - centre) / radius, dy = ((float) y + 0.5f - centre) / radius;
                const auto r = std::sqrt (dx * dx + dy * dy);
                // A one-pixel soft rim: half a pixel inside the edge gives 1, on the edge 0.5,
                // half a pixel outside 0.
                const auto cover = juce::jlimit (0.0f, 1.0f, (1.0f - r) * radius + 0.5f);
                if (cover <= 0.0f)
                    continue;

                // The photosphere stays bright (green above 0.7) so only the spots read as dark.
                const auto surface = photosphere (noise, std::min (dx, 0.999f), std::min (dy, 0.999f), 3.0f);
                // Rim pixels can have r just above 1, where the root would be NaN without the
                // clamp.
                const auto mu = std::sqrt (std::max (0.0f, 1.0f - r * r));
                const auto bright = (0.7f + 0.2f * juce::jlimit (0.0f, 1.0f, (surface - 0.55f) / 0.5f))
                                    * std::min (1.06f, limbDarkening (mu) / limbDarkening (0.85f));
                auto shade = 1.0f;
                for (const auto& s : spots)
                {
                    const auto sx = (float) x - s.x, sy = (float) y - s.y;
                    const auto angle = std::atan2 (sy, sx);
                    const auto wobble = 1.0f + 0.18f * noise.value (angle * 2.0f, s.x, 1.0f);
                    const auto d = std::sqrt (sx * sx + sy * sy) / wobble;
                    // Penumbra filaments run radially out of the umbra.
                    const auto filaments = 0.75f + 0.25f * noise.value (angle * 14.0f, d * 0.15f, s.y);
                    const auto pen = juce::jlimit (0.0f, 1.0f, s.penumbra - d);
                    const auto umb = juce::jlimit (0.0f, 1.0f, (s.umbra - d) * 0.7f);
                    // Factors multiply, so overlapping spots deepen each other. With filaments at
                    // 1, full penumbra leaves 0.6, and full umbra on top leaves 0.6 * 0.3 = 0.18.
                    shade *= 1.0f - pen * (1.0f - 0.6f * filaments);
                    shade *= 1.0f - 0.7f * umb;
                }

                // Unequal powers turn spots redder as they darken: a shade of 0.18 scales red by
                // about 0.36, green by 0.18 and blue by about 0.11.
                const auto c = juce::Colour::fromFloatRGBA (std::min (1.0f, bright * 1.2f) * std::pow (shade, 0.6f),
                                                            bright * shade,
                                                            0.55f * bright * std::pow (shade, 1.3f), 1.0f);
                pixels.setPixelColour (x, y, juce::Colours::black.interpolatedWith (c, cover));
            }
    }

    addPhotoFinish (photo, noise, 0.0f, 0.01f);
    return photo;
}
} // namespace halvek::art

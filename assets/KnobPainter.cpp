#include "Disc.h"
#include "Lighting.h"
#include "Materials.h"
#include "Painters.h"
#include "PhotoFinish.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
// A machined knob from above: a knurled dark skirt, a bright chamfer and a spun satin cap.
// The editor draws it 1.098 times its knob box, so the skirt ends near radius 172 of 384.
juce::Image paintKnob()
{
    constexpr int size = 384;
    constexpr float centre = size * 0.5f;
    constexpr float skirt = 172.0f, chamfer = 146.0f, cap = 136.0f;
    const Noise noise (0x4b70bu);

    juce::Image knob (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    Field height (size, size);
    Field gloss (size, size, 1.0f);
    const auto lightAngle = std::atan2 (-0.62f, -0.45f);

    {
        juce::Image::BitmapData pixels (knob, juce::Image::BitmapData::writeOnly);
        forEachDiscPixel ({ centre, centre }, skirt, knob.getBounds(), [&] (const DiscPixel& d) {
            const auto theta = std::atan2 (d.dy, d.dx);
            juce::Colour colour;
            float z;

            if (d.r > chamfer)
            {
                // 60 knurl teeth, rounded over towards the rim.
                const auto tooth = 0.5f + 0.5f * std::cos (theta * 60.0f);
                const auto roll = std::sqrt (std::max (0.0f, 1.0f - std::pow ((d.r - chamfer) / (skirt - chamfer + 2.0f), 2.0f)));
                z = 20.0f * roll + 2.2f * tooth * roll;
                colour = scaled (juce::Colour (0xff3a2c22), 0.8f + 0.3f * tooth);
                gloss.at (d.x, d.y) = 0.7f;
            }
            else if (d.r > cap)
            {
                z = 27.0f - 7.0f * (d.r - cap) / (chamfer - cap);
                colour = spunMetal (noise, juce::Colour (0xffd9d2c6), d.dx, d.dy, 0.05f);
            }
            else
            {
                // Slightly dished top, lathe-turned.
                z = 25.0f + 2.0f * (d.r / cap) * (d.r / cap);
                const auto sheen = std::pow (std::abs (std::cos (theta - lightAngle)), 10.0f);
                colour = scaled (spunMetal (noise, juce::Colour (0xffb9b1a5), d.dx, d.dy, 0.09f), 0.86f + 0.34f * sheen);
            }

            height.at (d.x, d.y) = z;
            pixels.setPixelColour (d.x, d.y, colour.withAlpha (d.cover));
        });
    }

    height.blur (1.2f);
    const Lighting light { 0.8f, 0.85f, 0.45f, 36.0f, 0.05f, 6.0f };
    lightSurface (knob, height, light, &gloss);
    addPhotoFinish (knob, noise, 0.0f, 0.008f);
    return knob;
}
} // namespace halvek::art

#include "Painters.h"
#include "SolarSurface.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    constexpr int frame = 192;
    constexpr int loopLength = 32;
    constexpr float radius = 94.0f;
    constexpr float boil = 0.09f; // granule evolution per frame, in cell units
    constexpr float spin = 0.003f; // solar rotation per frame, radians of longitude

    // Frames 4..35 form a seamless loop on their own: each blends the surface at its time with
    // the surface one loop earlier, shifting weight so frame 35 runs straight on into frame 4.
    // Frames 0..3 show the same moments as 32..35, so the editor's cross-fade over the loop's
    // last four positions blends matching pictures and its wrap back to frame 4 stays seamless.
    float loopedSurface (const Noise& noise, float dx, float dy, int index)
    {
        const auto t = index >= 4 ? index : index + loopLength;
        const auto late = (float) (t - 4) / (float) loopLength;
        const auto a = photosphere (noise, dx, dy, (float) t * boil, (float) t * spin);
        const auto b = photosphere (noise, dx, dy, (float) (t - loopLength) * boil, (float) (t - loopLength) * spin);
        const auto wa = 1.0f - late, wb = late;
        // Keep the granules' contrast while two patterns are mixed.
        const auto mean = 0.8f * limbDarkening (std::sqrt (std::max (0.0f, 1.0f - dx * dx - dy * dy)));
        return mean + ((a - mean) * wa + (b - mean) * wb) / std::sqrt (wa * wa + wb * wb);
    }

    juce::Colour tone (float v, bool pale)
    {
        v = juce::jlimit (0.0f, 1.3f, v);
        if (pale)
            return juce::Colour::fromFloatRGBA (0.55f + 0.5f * v, 0.42f + 0.56f * v, 0.26f + 0.56f * v * v, 1.0f);

        return juce::Colour::fromFloatRGBA (0.28f + 0.85f * v, 0.03f + 0.55f * v * v, 0.01f + 0.2f * v * v * v, 1.0f);
    }
} // namespace

juce::Image paintSolarFilm (bool pale)
{
    const Noise noise (0x5017a2u);
    const Noise grain (pale ? 0x9a1eu : 0x7ed0u);
    juce::Image sheet (juce::Image::ARGB, frame * 6, frame * 6, true, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::writeOnly);

    for (int index = 0; index < 36; ++index)
    {
        const auto ox = frame * (index % 6), oy = frame * (index / 6);
        for (int y = 0; y < frame; ++y)
            for (int x = 0; x < frame; ++x)
            {
                const auto dx = ((float) x + 0.5f - frame * 0.5f) / radius;
                const auto dy = ((float) y + 0.5f - frame * 0.5f) / radius;
                const auto r = std::sqrt (dx * dx + dy * dy);
                const auto cover = juce::jlimit (0.0f, 1.0f, (1.0f - r) * radius + 0.5f);
                if (cover <= 0.0f)
                    continue;

                const auto surface = loopedSurface (noise, std::min (dx, 0.999f), std::min (dy, 0.999f), index);
                const auto filmGrain = 0.035f * grain.white (x, y, index);
                pixels.setPixelColour (ox + x, oy + y, tone (surface + filmGrain, pale).withAlpha (cover));
            }
    }
    return sheet;
}
} // namespace halvek::art

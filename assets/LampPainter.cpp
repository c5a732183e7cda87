#include "Lighting.h"
#include "Materials.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    constexpr int cell = 192;

    float smooth (float edge0, float edge1, float v)
    {
        const auto t = juce::jlimit (0.0f, 1.0f, (v - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    // Distance outside a lamp's glass: a disc, or a rounded bar for the meter segments.
    float glassDistance (float dx, float dy, bool bar)
    {
        if (! bar)
            return std::sqrt (dx * dx + dy * dy) - 58.0f;

        const auto qx = std::max (0.0f, std::abs (dx) - 58.0f), qy = std::max (0.0f, std::abs (dy) - 20.0f);
        return std::sqrt (qx * qx + qy * qy) - 12.0f;
    }

    // One cell: a domed amber lens in a dark bezel; lit, it glows from a hot core.
    void paintLamp (juce::Image::BitmapData& pixels, Field& height, const Noise& noise, int ox, int oy, bool bar, bool lit)
    {
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
            {
                const auto dx = (float) x + 0.5f - cell * 0.5f, dy = (float) y + 0.5f - cell * 0.5f;
                const auto d = glassDistance (dx, dy, bar);
                const auto lens = juce::jlimit (0.0f, 1.0f, 0.5f - d);
                const auto bezel = juce::jlimit (0.0f, 1.0f, 8.5f - d) * (1.0f - lens);
                const auto depth = juce::jlimit (0.0f, 1.0f, -d / (bar ? 26.0f : 58.0f));
                const auto dome = std::sqrt (depth);
                height.at (ox + x, oy + y) = 14.0f * dome * lens + 10.0f * bezel * smooth (8.5f, 2.0f, d);

                const auto facets = 0.04f * noise.value ((float) x * 0.4f, (float) y * 0.4f, bar ? 2.0f : 1.0f);
                juce::Colour colour;
                float alpha;

                if (lit)
                {
                    const auto core = std::pow (depth, 0.7f);
                    colour = juce::Colour::fromFloatRGBA (1.0f, 0.52f + 0.45f * core + facets, 0.12f + 0.55f * core * core, 1.0f);
                    const auto glow = std::exp (-std::max (0.0f, d) / (bar ? 16.0f : 22.0f)) * 0.9f;
                    alpha = std::max (lens + bezel * 0.9f, glow * (1.0f - smooth (80.0f, 94.0f, std::sqrt (dx * dx + dy * dy) * (bar ? 0.9f : 1.0f))));
                    if (lens <= 0.0f && bezel <= 0.0f)
                        colour = juce::Colour (0xffff9a2e);
                    else if (lens <= 0.0f)
                        colour = juce::Colour (0xff5a3a20).interpolatedWith (juce::Colour (0xffffa040), 0.5f);
                }
                else
                {
                    colour = juce::Colour::fromFloatRGBA (0.34f + facets, 0.16f + 0.6f * facets, 0.06f, 1.0f)
                                 .interpolatedWith (juce::Colour (0xff2a1f18), 1.0f - lens);
                    alpha = lens + bezel;
                }

                pixels.setPixelColour (ox + x, oy + y, colour.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)));
            }
    }
} // namespace

juce::Image paintLampSheet()
{
    const Noise noise (0x1a3bu);
    juce::Image sheet (juce::Image::ARGB, cell * 2, cell * 2, true, juce::SoftwareImageType());
    Field height (cell * 2, cell * 2);
    {
        juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::writeOnly);
        paintLamp (pixels, height, noise, 0, 0, false, false);
        paintLamp (pixels, height, noise, cell, 0, false, true);
        paintLamp (pixels, height, noise, 0, cell, true, false);
        paintLamp (pixels, height, noise, cell, cell, true, true);
    }

    height.blur (1.5f);
    const Lighting light { 0.7f, 0.45f, 0.85f, 60.0f };
    lightSurface (sheet, height, light);
    return sheet;
}
} // namespace halvek::art

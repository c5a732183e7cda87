#include "Materials.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
void paintThrough (juce::Image& image, const Field& mask, juce::Rectangle<int> area,
                   const std::function<juce::Colour (int x, int y)>& colourAt)
{
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto cover = mask.at (x, y);
            if (cover <= 0.0f)
                continue;

            const auto under = pixels.getPixelColour (x, y);
            const auto over = colourAt (x, y);
            pixels.setPixelColour (x, y, under.interpolatedWith (over, std::min (1.0f, cover)).withAlpha (std::max (under.getFloatAlpha(), cover * over.getFloatAlpha())));
        }
}

juce::Colour scaled (juce::Colour c, float factor)
{
    return juce::Colour::fromFloatRGBA (c.getFloatRed() * factor, c.getFloatGreen() * factor, c.getFloatBlue() * factor, c.getFloatAlpha());
}

namespace
{
    // Smoothstep blend of two independent values, renormalised so the mix keeps their spread:
    // plain value noise is calmer between its knots, which shows as evenly spaced streaks.
    float blendKeepingSpread (float a, float b, float t)
    {
        const auto s = t * t * (3.0f - 2.0f * t);
        return (a + (b - a) * s) / std::sqrt ((1.0f - s) * (1.0f - s) + s * s);
    }

    // One line of the brushing: noise along x, its knots shifted per line so no two lines agree.
    float brushLine (const Noise& noise, float x, int line, float period, int salt)
    {
        const auto u = x / period + 1000.0f * noise.white (line, 0, salt + 1000);
        const auto i = (int) std::floor (u);
        return blendKeepingSpread (noise.white (i, line, salt), noise.white (i + 1, line, salt), u - (float) i);
    }

    // Brushing at one scale: lines `spacing` pixels apart, each varying over about `period` pixels.
    float brushScale (const Noise& noise, int x, int y, float spacing, float period, int salt)
    {
        const auto v = (float) y / spacing;
        const auto line = (int) std::floor (v);
        return blendKeepingSpread (brushLine (noise, (float) x, line, period, salt),
                                   brushLine (noise, (float) x, line + 1, period, salt), v - (float) line);
    }
} // namespace

juce::Colour brushedMetal (const Noise& noise, juce::Colour base, int x, int y, float strength)
{
    // Single-pixel hairlines, then bands of a few and of many rows, ever longer along x.
    const auto grain = 0.5f * brushScale (noise, x, y, 1.0f, 80.0f, 31)
                       + 0.18f * brushScale (noise, x, y, 2.3f, 200.0f, 32)
                       + 0.08f * brushScale (noise, x, y, 6.1f, 600.0f, 33);
    const auto sheen = noise.fractal ((float) x * 0.002f, (float) y * 0.01f, 7.0f, 3);
    const auto level = strength * (grain + 0.5f * sheen);

    // Metal's streaks change its brightness more than its hue: part of each change is neutral.
    const auto grey = (base.getFloatRed() + base.getFloatGreen() + base.getFloatBlue()) / 3.0f;
    const auto shift = [&] (float channel) { return channel * (1.0f + 0.6f * level) + 0.4f * level * grey; };
    return juce::Colour::fromFloatRGBA (shift (base.getFloatRed()), shift (base.getFloatGreen()), shift (base.getFloatBlue()), base.getFloatAlpha());
}

juce::Colour spunMetal (const Noise& noise, juce::Colour base, float dx, float dy, float strength)
{
    const auto r = std::sqrt (dx * dx + dy * dy);
    const auto rings = noise.value (r * 1.7f, 0.5f, 11.0f) * 0.7f + noise.value (r * 0.31f, 4.5f, 2.0f) * 0.3f;
    return scaled (base, 1.0f + strength * rings);
}

juce::Colour mottled (const Noise& noise, juce::Colour base, int x, int y, float scale, float strength)
{
    return scaled (base, 1.0f + strength * noise.fractal ((float) x * scale, (float) y * scale, 1.0f, 5));
}

juce::Colour walnut (const Noise& noise, int x, int y)
{
    const auto warp = noise.fractal ((float) x * 0.004f, (float) y * 0.02f, 2.0f, 3) * 6.0f;
    const auto grain = std::sin (((float) y * 0.55f + warp) * 1.7f) * 0.5f + 0.5f;
    const auto pores = noise.value ((float) x * 0.3f, (float) y * 1.5f, 9.0f);
    const auto f = 0.78f + 0.2f * grain + 0.08f * pores;
    return scaled (juce::Colour (0xff4a2c1b), f);
}
} // namespace halvek::art

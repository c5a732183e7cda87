#include "Lighting.h"
#include "Noise.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    constexpr int cell = 192;
    constexpr float bezelWidth = 9.0f;

    struct Outline
    {
        float d; // distance outside the lens's edge (negative inside)
        float gx, gy; // outward direction
        float depth; // 0 at the lens's edge, 1 at its middle
    };

    // A round lens, or a rounded bar for the meter segments.
    Outline outline (float dx, float dy, bool bar)
    {
        if (! bar)
        {
            constexpr float lens = 58.0f;
            const auto r = std::max (1.0e-3f, std::sqrt (dx * dx + dy * dy));
            return { r - lens, dx / r, dy / r, juce::jlimit (0.0f, 1.0f, 1.0f - r / lens) };
        }

        constexpr float hx = 50.0f, hy = 18.0f, corner = 12.0f;
        const auto qx = std::abs (dx) - hx, qy = std::abs (dy) - hy;
        const auto sx = dx < 0.0f ? -1.0f : 1.0f, sy = dy < 0.0f ? -1.0f : 1.0f;
        const auto ox = std::max (qx, 0.0f), oy = std::max (qy, 0.0f);
        const auto outside = std::sqrt (ox * ox + oy * oy);
        const auto d = outside + std::min (std::max (qx, qy), 0.0f) - corner;
        float gx = 0.0f, gy = 0.0f;
        if (outside > 1.0e-3f)
        {
            gx = sx * ox / outside;
            gy = sy * oy / outside;
        }
        else if (qx > qy)
            gx = sx;
        else
            gy = sy;
        return { d, gx, gy, juce::jlimit (0.0f, 1.0f, -d / (hy + corner)) };
    }

    // Surface normal of a profile that rises by `slope` per pixel along the outward direction.
    Vec3 normalOf (const Outline& o, float slope)
    {
        return normalised ({ -slope * o.gx, -slope * o.gy, 1.0f });
    }

    struct Rgba
    {
        float r, g, b, a;
    };

    // The frosted lens. Unlit, it shows the bulb's reflector cup and the bulb faintly through the
    // frosting; lit, the same structure glows, hottest at the filament.
    Rgba lens (const Noise& noise, float dx, float dy, const Outline& o, bool bar, bool lit)
    {
        const auto dome = std::sqrt (std::max (0.0f, 1.0f - (1.0f - o.depth) * (1.0f - o.depth)));
        const auto n = normalOf (o, (bar ? 0.5f : 0.9f) * (1.0f - dome) * (bar ? 1.0f - smooth (0.0f, 0.45f, o.depth) : 1.0f));
        const auto frost = 0.6f * noise.value (dx * 1.3f, dy * 1.3f, bar ? 4.0f : 3.0f) + 0.4f * noise.white ((int) std::floor (dx + 200.0f), (int) std::floor (dy + 200.0f), bar ? 6 : 5);
        // Fine Fresnel rings on the round lens, prism ridges along the bar, both softened by the frosting.
        const auto ridges = bar ? std::sin (dy * 1.4f) : std::sin (std::sqrt (dx * dx + dy * dy) * 1.3f);
        const auto cup = bar ? std::exp (-std::pow ((std::abs (dx) - 26.0f) / 16.0f, 2.0f) - dy * dy / 120.0f)
                             : std::exp (-std::pow ((o.depth - 0.48f) / 0.1f, 2.0f));
        const auto filament = bar ? std::exp (-(std::pow (std::abs (dx) - 26.0f, 2.0f) + dy * dy) / 90.0f)
                                  : std::exp (-(dx * dx) / 170.0f - (dy + 2.0f) * (dy + 2.0f) / 18.0f);
        const auto rim = smooth (0.0f, 0.16f, o.depth);
        // The bezel shades the lens's edge towards the light; light let through gathers on the far edge.
        const auto towardsLight = -(o.gx * keyLight.x + o.gy * keyLight.y) / std::sqrt (keyLight.x * keyLight.x + keyLight.y * keyLight.y);
        const auto edge = 1.0f - smooth (0.0f, 0.3f, o.depth);
        const auto shadow = 1.0f - 0.35f * edge * std::max (0.0f, towardsLight);
        const auto through = 0.22f * edge * std::max (0.0f, -towardsLight) * smooth (0.0f, 0.04f, o.depth);
        const auto sheen = 0.13f * std::pow (std::max (0.0f, dot (n, keyHalfway)), 6.0f);
        const auto shade = 0.8f + 0.3f * (dot (n, keyLight) - keyLight.z);

        if (! lit)
        {
            const auto body = (0.8f + 0.2f * rim) * (1.0f - 0.1f * cup - 0.08f * filament) * (1.0f + 0.018f * ridges + 0.05f * frost) * shade * shadow + through;
            return { 0.42f * body + sheen, 0.235f * body + sheen * 0.9f, 0.09f * body + sheen * 0.75f, 1.0f };
        }

        const auto heat = juce::jlimit (0.0f, 1.0f, 0.55f * std::pow (o.depth, 0.7f) + 0.12f * cup + 0.45f * filament);
        const auto body = (0.86f + 0.14f * rim) * (1.0f + 0.012f * ridges + 0.03f * frost) * (0.94f + 0.06f * shade) * (0.9f + 0.1f * shadow);
        return { std::min (1.0f, 1.0f * body + sheen),
                 std::min (1.0f, (0.5f + 0.45f * heat) * body + sheen),
                 std::min (1.0f, (0.1f + 0.62f * heat * heat) * body + sheen), 1.0f };
    }

    // The nickel bezel around the lens: an inner chamfer, a flat turned face and a rounded edge.
    Rgba bezel (const Noise& noise, float dx, float dy, const Outline& o)
    {
        const auto t = o.d; // 0..bezelWidth
        const auto slope = t < 2.0f ? 1.2f : (t < bezelWidth - 3.0f ? 0.0f : -1.4f * (t - (bezelWidth - 3.0f)) / 3.0f);
        const auto n = normalOf (o, slope);
        const auto diffuse = std::max (0.0f, dot (n, keyLight));
        const auto glint = std::pow (std::max (0.0f, dot (n, keyHalfway)), 36.0f);
        const auto turned = 1.0f + 0.06f * noise.value (std::sqrt (dx * dx + dy * dy) * 1.8f, 0.5f, 7.0f);
        const auto v = (0.18f + 0.5f * diffuse) * turned;
        const auto cover = juce::jlimit (0.0f, 1.0f, bezelWidth + 0.5f - t);
        return { 0.74f * v + 0.85f * glint, 0.71f * v + 0.8f * glint, 0.66f * v + 0.72f * glint, cover };
    }

    // One cell's pixel: the lamp, and for a lit lamp the light it spills over its bezel and the panel.
    Rgba lampPixel (const Noise& noise, float dx, float dy, bool bar, bool lit)
    {
        const auto o = outline (dx, dy, bar);
        if (o.d < 0.0f)
            return lens (noise, dx, dy, o, bar, lit);

        if (! lit)
            return o.d < bezelWidth + 0.5f ? bezel (noise, dx, dy, o) : Rgba { 0.0f, 0.0f, 0.0f, 0.0f };

        // The glow falls to nothing well inside the cell, so neighbouring cells never show a seam.
        const auto margin = std::min (96.0f - std::abs (dx), 96.0f - std::abs (dy));
        const auto reach = bar ? 9.0f : 13.0f;
        const auto glow = 0.62f * std::exp (-o.d / reach) * smooth (6.0f, 22.0f, margin) * (bar ? 1.0f : smooth (92.0f, 74.0f, o.d + 58.0f));
        return { 1.0f, 0.6f, 0.17f, glow };
    }

    void paintLamp (juce::Image::BitmapData& pixels, const Noise& noise, int ox, int oy, bool bar, bool lit)
    {
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
            {
                // Four samples per pixel keep the lens and bezel edges smooth.
                Rgba sum { 0.0f, 0.0f, 0.0f, 0.0f };
                for (int s = 0; s < 4; ++s)
                {
                    const auto dx = (float) x + 0.25f + 0.5f * (float) (s % 2) - cell * 0.5f;
                    const auto dy = (float) y + 0.25f + 0.5f * (float) (s / 2) - cell * 0.5f;
                    const auto p = lampPixel (noise, dx, dy, bar, lit);
                    sum = { sum.r + 0.25f * p.r * p.a, sum.g + 0.25f * p.g * p.a, sum.b + 0.25f * p.b * p.a, sum.a + 0.25f * p.a };
                }
                if (sum.a <= 0.0f)
                    continue;
                pixels.setPixelColour (ox + x, oy + y, juce::Colour::fromFloatRGBA (sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a));
            }
    }
} // namespace

juce::Image paintLampSheet()
{
    const Noise noise (0x1a3bu);
    juce::Image sheet (juce::Image::ARGB, cell * 2, cell * 2, true, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::writeOnly);
    paintLamp (pixels, noise, 0, 0, false, false);
    paintLamp (pixels, noise, cell, 0, false, true);
    paintLamp (pixels, noise, 0, cell, true, false);
    paintLamp (pixels, noise, cell, cell, true, true);
    return sheet;
}
} // namespace halvek::art

#include "Disc.h"
#include "Lighting.h"
#include "Materials.h"
#include "Painters.h"
#include "Registration.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // The pixels the editor cuts for a design rectangle (same rounding as its cut).
    juce::Rectangle<float> tileArea (const DesignRect& r)
    {
        const auto sx = (float) panelWidth * 0.00048828125f, sy = (float) panelHeight / (float) designHeight;
        return juce::Rectangle<int> (juce::roundToInt ((float) r.x * sx), juce::roundToInt ((float) r.y * sy),
                                     juce::roundToInt ((float) r.w * sx), juce::roundToInt ((float) r.h * sy))
            .toFloat();
    }

    void glowEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
    {
        g.setGradientFill (juce::ColourGradient (colour, area.getCentre(), colour.withAlpha (0.0f),
                                                 { area.getCentreX(), area.getY() }, true));
        g.fillEllipse (area);
    }

    // Body: a warm valve filament glowing inside its glass envelope.
    void paintValve (juce::Graphics& g, juce::Rectangle<float> tile)
    {
        const auto glass = tile.reduced (tile.getWidth() * 0.08f, tile.getHeight() * 0.16f);
        glowEllipse (g, tile, juce::Colour (0x66ff8a1c));
        g.setColour (juce::Colour (0x3027160c));
        g.fillRoundedRectangle (glass, glass.getHeight() * 0.5f);
        g.setColour (juce::Colour (0x90ffe2b8));
        g.drawRoundedRectangle (glass, glass.getHeight() * 0.5f, 2.0f);

        juce::Path coil;
        const auto y = glass.getCentreY();
        coil.startNewSubPath (glass.getX() + 26.0f, y);
        for (int i = 0; i <= 24; ++i)
        {
            const auto x = glass.getX() + 26.0f + (glass.getWidth() - 52.0f) * (float) i / 24.0f;
            coil.lineTo (x, y + (i % 2 == 0 ? -1.0f : 1.0f) * glass.getHeight() * 0.16f);
        }
        g.setColour (juce::Colour (0x70ff6a10));
        g.strokePath (coil, juce::PathStrokeType (9.0f, juce::PathStrokeType::curved));
        g.setColour (juce::Colour (0xffffb347));
        g.strokePath (coil, juce::PathStrokeType (3.2f, juce::PathStrokeType::curved));
        g.setColour (juce::Colour (0xfffff1c9));
        g.strokePath (coil, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved));

        g.setColour (juce::Colour (0x50ffffff));
        g.fillRoundedRectangle (glass.getX() + glass.getWidth() * 0.18f, glass.getY() + 6.0f, glass.getWidth() * 0.5f, 6.0f, 3.0f);
    }

    // Tape: the tape path between the reels, over its guides.
    void paintTapePath (juce::Graphics& g, juce::Rectangle<float> tile)
    {
        juce::Path tape;
        const auto y = tile.getBottom() - tile.getHeight() * 0.12f;
        tape.startNewSubPath (tile.getX() + tile.getWidth() * 0.12f, tile.getY() + tile.getHeight() * 0.5f);
        tape.quadraticTo (tile.getX() + tile.getWidth() * 0.2f, y, tile.getCentreX(), y);
        tape.quadraticTo (tile.getRight() - tile.getWidth() * 0.2f, y, tile.getRight() - tile.getWidth() * 0.12f, tile.getY() + tile.getHeight() * 0.5f);
        g.setColour (juce::Colour (0xff3b2415));
        g.strokePath (tape, juce::PathStrokeType (4.0f));
    }

    // Glisk: the corona that the sun film sits in.
    void paintCorona (juce::Graphics& g, juce::Rectangle<float> tile)
    {
        const auto disc = tile.withSizeKeepingCentre (tile.getHeight() * 0.9f, tile.getHeight() * 0.9f);
        glowEllipse (g, disc, juce::Colour (0x70ffb45a));
        for (int i = 0; i < 48; ++i)
        {
            const auto angle = 2.0f * pi * (float) i / 48.0f;
            const auto length = disc.getWidth() * (0.34f + 0.1f * std::sin ((float) i * 2.7f));
            g.setColour (juce::Colour (0x22ffd08a));
            g.drawLine ({ disc.getCentre().getPointOnCircumference (disc.getWidth() * 0.28f, angle),
                          disc.getCentre().getPointOnCircumference (length, angle) },
                        1.5f);
        }
    }

    // Attack: the scope's graticule.
    void paintGraticule (juce::Graphics& g, juce::Rectangle<float> tile)
    {
        const auto plot = tile.reduced (tile.getWidth() * 0.035f, tile.getHeight() * 0.17f);
        g.setColour (juce::Colour (0x30ffbd65));
        for (int i = 0; i <= 10; ++i)
            g.drawVerticalLine (juce::roundToInt (plot.getX() + plot.getWidth() * (float) i / 10.0f), plot.getY(), plot.getBottom());
        for (int i = 0; i <= 4; ++i)
            g.drawHorizontalLine (juce::roundToInt (plot.getY() + plot.getHeight() * (float) i / 4.0f), plot.getX(), plot.getRight());
    }

    // Density: a lattice globe of glowing dots.
    void paintGlobe (juce::Graphics& g, juce::Rectangle<float> tile)
    {
        const auto c = tile.getCentre();
        const auto r = tile.getHeight() * 0.4f;
        for (int n = 0; n < 72; ++n)
        {
            const auto gy = 1.0f - ((float) n + 0.5f) * 2.0f / 72.0f;
            const auto ring = std::sqrt (1.0f - gy * gy);
            const auto phi = 2.399963f * (float) n;
            const auto depth = std::sin (phi) * ring;
            const auto d = 5.0f + 2.0f * depth;
            g.setColour (juce::Colour (0xffffcc73).withAlpha (0.45f + 0.35f * depth));
            g.fillEllipse (c.x + std::cos (phi) * ring * r * 1.2f - d * 0.5f, c.y + gy * r - d * 0.5f, d, d);
        }
    }

    // A ten-inch style reel from the front: spun flange with three windows onto the tape pack.
    void paintReel (juce::Image& sheet, Field& height, const Noise& noise, juce::Rectangle<float> tile)
    {
        const auto c = tile.getCentre();
        const auto radius = std::min (tile.getWidth(), tile.getHeight()) * 0.5f - 1.0f;
        juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::readWrite);

        forEachDiscPixel (c, radius, tile.getSmallestIntegerContainer(), [&] (const DiscPixel& d) {
            const auto rel = d.r / radius;
            const auto angle = std::atan2 (d.dy, d.dx);
            const auto spoke = std::cos (3.0f * angle);
            const auto window = rel > 0.3f && rel < 0.84f && spoke < 0.2f;
            juce::Colour colour;
            float z;

            if (window)
            {
                const auto pack = 0.85f + 0.15f * std::sin (d.r * 2.2f);
                colour = rel < 0.72f ? scaled (juce::Colour (0xff4a2d19), pack) : juce::Colour (0xff0d0907);
                z = -3.0f;
            }
            else if (rel < 0.2f)
            {
                const auto key = std::abs (std::sin (3.0f * angle)) < 0.25f && rel > 0.11f;
                colour = key ? juce::Colour (0xff1a1410) : spunMetal (noise, juce::Colour (0xffc4bcb0), d.dx, d.dy, 0.1f);
                z = key ? -2.0f : 3.0f;
            }
            else
            {
                colour = spunMetal (noise, juce::Colour (0xffb5ada0), d.dx, d.dy, 0.14f);
                z = rel > 0.93f ? 2.5f : 1.0f;
            }

            height.at (d.x, d.y) = z * d.cover;
            pixels.setPixelColour (d.x, d.y, colour.withAlpha (d.cover));
        });
    }

    // The fader cap from above: a rounded block with a ribbed grip and a cream index line.
    void paintFaderCap (juce::Image& sheet, Field& height, juce::Rectangle<float> tile)
    {
        const auto cap = tile.reduced (2.0f);
        const auto box = tile.getSmallestIntegerContainer();
        {
            juce::Graphics g (sheet);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4d3b2c), cap.getTopLeft(), juce::Colour (0xff221810), cap.getBottomRight(), false));
            g.fillRoundedRectangle (cap, 6.0f);
            g.setColour (juce::Colour (0xfff2e1c2));
            g.fillRect (cap.getX() + 3.0f, cap.getCentreY() - 1.2f, cap.getWidth() - 6.0f, 2.4f);
        }
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
            {
                const auto fy = ((float) y + 0.5f - cap.getY()) / cap.getHeight();
                const auto fx = ((float) x + 0.5f - cap.getX()) / cap.getWidth();
                if (fx < 0.0f || fx > 1.0f || fy < 0.0f || fy > 1.0f)
                    continue;
                const auto edge = std::min ({ fx, 1.0f - fx, fy, 1.0f - fy }) * 12.0f;
                const auto ribs = std::abs (fy - 0.5f) > 0.08f ? 0.6f * std::sin (fy * 2.0f * pi * 7.0f) : -1.0f;
                height.at (x, y) = 4.0f * std::min (1.0f, edge) + ribs;
            }
    }
} // namespace

juce::Image paintSpriteSheet()
{
    const Noise noise (0x5b21eu);
    juce::Image sheet (juce::Image::ARGB, panelWidth, panelHeight, true, juce::SoftwareImageType());
    Field height (panelWidth, panelHeight);

    {
        juce::Graphics g (sheet);
        paintValve (g, tileArea (sectionArtAreas[0]));
        paintTapePath (g, tileArea (sectionArtAreas[1]));
        paintCorona (g, tileArea (sectionArtAreas[2]));
        paintGraticule (g, tileArea (sectionArtAreas[3]));
        paintGlobe (g, tileArea (sectionArtAreas[4]));
    }

    for (const auto& reel : reelAreas)
        paintReel (sheet, height, noise, tileArea (reel));
    paintFaderCap (sheet, height, tileArea (faderCapArea));

    height.blur (1.0f);
    const Lighting light { 0.8f, 0.7f, 0.35f, 30.0f };
    lightSurface (sheet, height, light);
    return sheet;
}
} // namespace halvek::art

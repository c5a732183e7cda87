/*
 * Paints the editor's section art, reels and fader cap into one transparent sheet and lights it.
 * Areas given in design units first become whole-pixel tiles. The tape path, corona, graticule and
 * globe are flat drawings made with juce::Graphics and add no relief. The woofer, reels and fader
 * cap write colour to the sheet and a matching height to a shared field of the same size. That
 * field is blurred and handed to the lighting step last, so a part needs both its colour and its
 * height in place before then.
 */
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
        // The horizontal scale is 2172 / 2048, about 1.0605. Position and size are rounded
        // separately, so x = 8 with w = 8 covers pixels 8 to 16, although the right edge alone
        // would round to 17. Rounding the edges instead would shift some tiles against the cut.
        const auto sx = (float) panelWidth * 0.00048828125f, sy = (float) panelHeight / (float) designHeight;
        return juce::Rectangle<int> (juce::roundToInt ((float) r.x * sx), juce::roundToInt ((float) r.y * sy),
                                     juce::roundToInt ((float) r.w * sx), juce::roundToInt ((float) r.h * sy))
            .toFloat();
    }

    void glowEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
    {
        // The gradient's radius is half the area's height, so it fades out exactly at the rim only
        // when the area is square, as paintCorona passes it.
        g.setGradientFill (juce::ColourGradient (colour, area.getCentre(), colour.withAlpha (0.0f),
                                                 { area.getCentreX(), area.getY() }, true));
        g.fillEllipse (area);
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
            // This is a radius from the centre, not the ray's own length: it swings between 0.24
            // and 0.44 of the disc's width while rays start at 0.28, so some run inward. Stepping
            // the sine by 2.7 makes neighbours uneven.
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
            // The half step keeps dots off the poles: gy runs from 71/72 to -71/72. Equal steps in
            // height spread dots evenly over a sphere, and each one turns about 137.5 degrees from
            // the last.
            const auto gy = 1.0f - ((float) n + 0.5f) * 2.0f / 72.0f;
            const auto ring = std::sqrt (1.0f - gy * gy);
            const auto phi = 2.399963f * (float) n;
            const auto depth = std::sin (phi) * ring;
            // Depth lies between -1 and 1, so dots grow from about 3 pixels with alpha 0.1 at the
            // back to 7 pixels with alpha 0.8 at the front.
            const auto d = 5.0f + 2.0f * depth;
            g.setColour (juce::Colour (0xffffcc73).withAlpha (0.45f + 0.35f * depth));
            g.fillEllipse (c.x + std::cos (phi) * ring * r * 1.2f - d * 0.5f, c.y + gy * r - d * 0.5f, d, d);
        }
    }

    struct Finish
    {
        juce::Colour colour;
        float z;
    };

    // Body: a long-throw woofer from the front: spun frame with four bolts, a rubber half-roll
    // surround, a ribbed paper cone and an aluminium dust cap.
    Finish wooferAt (const Noise& noise, float dx, float dy, float radius)
    {
        // After the bolts, rings are tested from the rim inward and the first match returns, so
        // each test relies on the ones before it. Bolts come first because their seats reach from
        // 0.8675 to 1.0025 of the radius, across the frame and into the gasket ring.
        const auto rel = std::sqrt (dx * dx + dy * dy) / radius;
        const auto angle = std::atan2 (dy, dx);

        // Bolt heads sit on the frame at the four diagonals.
        const auto boltRadius = radius * 0.045f;
        for (int k = 0; k < 4; ++k)
        {
            const auto a = pi * (0.25f + 0.5f * (float) k);
            const auto lx = dx - std::cos (a) * radius * 0.935f, ly = dy - std::sin (a) * radius * 0.935f;
            const auto b = std::sqrt (lx * lx + ly * ly) / boltRadius;
            if (b < 1.0f)
            {
                const auto slot = std::abs (lx * 0.7f - ly * 0.7f) < boltRadius * 0.16f && b < 0.8f;
                if (slot)
                    return { juce::Colour (0xff15110d), 7.5f };
                return { spunMetal (noise, juce::Colour (0xff9c958b), lx * 3.0f, ly * 3.0f, 0.15f), 7.0f + 2.5f * std::sqrt (1.0f - b * b) };
            }
            if (b < 1.5f)
                return { juce::Colour (0xff4b453f), 5.6f }; // the seat the bolt is pressed into
        }

        if (rel > 0.875f)
        {
            // Spun frame with a rolled outer lip.
            const auto lip = juce::jlimit (0.0f, 1.0f, (rel - 0.97f) / 0.03f);
            // The lip curls down from 6 at 0.97 of the radius to 3 at the rim; at 0.985, lip is
            // 0.5 and z is 5.25.
            return { spunMetal (noise, juce::Colour (0xff8d867c), dx, dy, 0.12f), 6.0f - 3.0f * lip * lip };
        }
        if (rel > 0.86f)
            return { juce::Colour (0xff17120e), 4.5f }; // gasket
        if (rel > 0.69f)
        {
            // Half-roll surround: semi-matte rubber with a faint moulding texture.
            const auto t = (rel - 0.69f) / 0.17f;
            const auto texture = 1.0f + 0.06f * noise.value (dx * 0.7f, dy * 0.7f, 5.0f);
            // Height is 2 at both edges and 8.5 in the middle, where rel = 0.775 makes t = 0.5.
            // The cone also ends at 2, so the two join without a step.
            return { scaled (juce::Colour (0xff2b241f), texture), 2.0f + 6.5f * std::sin (pi * t) };
        }
        if (rel > 0.27f)
        {
            // Pressed paper cone: soft fibres, two shallow ribs, darker deep inside.
            const auto t = (rel - 0.27f) / 0.42f;
            const auto fibres = 0.05f * noise.value (angle * 40.0f, rel * 3.0f, 2.0f)
                                + 0.05f * noise.fractal (dx * 0.35f, dy * 0.35f, 6.0f, 3);
            // The ribs peak at t = 0.38 and 0.7, at about 0.43 and 0.56 of the radius, and each
            // adds up to 0.9 in height.
            const auto ribs = std::exp (-std::pow ((t - 0.38f) / 0.045f, 2.0f)) + std::exp (-std::pow ((t - 0.7f) / 0.045f, 2.0f));
            return { scaled (juce::Colour (0xff3d3128), (0.7f + 0.3f * t) * (1.0f + fibres)), -9.0f + 11.0f * t + 0.9f * ribs };
        }

        // Domed dust cap, glued down with a dark bead.
        const auto t = rel / 0.27f;
        if (t > 0.92f)
            return { juce::Colour (0xff1d1712), -8.5f };
        return { spunMetal (noise, juce::Colour (0xff857d72), dx * 0.5f, dy * 0.5f, 0.06f), -9.0f + 8.0f * std::sqrt (std::max (0.0f, 1.0f - t * t)) };
    }

    // Painted a touch wider than round, because the editor squeezes the tile at low amounts and
    // stretches it at high ones. Each pixel averages four samples, so the parts meet without steps.
    void paintWoofer (juce::Image& sheet, Field& height, const Noise& noise, juce::Rectangle<float> tile)
    {
        constexpr float widen = 1.06f;
        const auto c = tile.getCentre();
        const auto radius = tile.getHeight() * 0.5f - 4.0f;
        const auto box = tile.getSmallestIntegerContainer();
        juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::readWrite);

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
            {
                // Dividing by widen measures in the unstretched circle, so the outline comes out 6
                // % wider than tall while wooferAt keeps working with a round part.
                const auto dx = ((float) x + 0.5f - c.x) / widen, dy = (float) y + 0.5f - c.y;
                // Cover is 0.5 exactly at the radius and fades over one unit, half on each side;
                // it also pulls the height down to 0 at the edge.
                const auto cover = juce::jlimit (0.0f, 1.0f, radius + 0.5f - std::sqrt (dx * dx + dy * dy));
                if (cover <= 0.0f)
                    continue;

                float r = 0.0f, g = 0.0f, b = 0.0f, z = 0.0f;
                for (int s = 0; s < 4; ++s)
                {
                    const auto f = wooferAt (noise, dx + ((float) (s % 2) - 0.5f) * 0.5f / widen, dy + ((float) (s / 2) - 0.5f) * 0.5f, radius);
                    r += 0.25f * f.colour.getFloatRed();
                    g += 0.25f * f.colour.getFloatGreen();
                    b += 0.25f * f.colour.getFloatBlue();
                    z += 0.25f * f.z;
                }
                height.at (x, y) = z * cover;
                pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (r, g, b, cover));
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
            // Three cycles per turn give three arms, centred at 0, 120 and 240 degrees. The
            // threshold of 0.2 makes the windows about 68 degrees wide and the arms about 52.
            const auto spoke = std::cos (3.0f * angle);
            const auto window = rel > 0.3f && rel < 0.84f && spoke < 0.2f;
            juce::Colour colour;
            float z;

            if (window)
            {
                // The winding rings repeat every 2 pi / 2.2 = 2.9 pixels and vary the brightness
                // between 0.7 and 1.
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
            // Graphics lays down colour only; the loop below gives the same cap its height,
            // without which the lighting would find no relief here.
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
                // The bevel spans 1/12 of the cap's width or height, not a fixed number of pixels:
                // fx = 0.05 gives edge 0.6 and a height of 2.4 before the ribs.
                const auto edge = std::min ({ fx, 1.0f - fx, fy, 1.0f - fy }) * 12.0f;
                // Seven waves fit the cap's full height, but the middle 16 % is a groove 1 unit
                // deep that holds the index line.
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
        // This scope ends the Graphics before paintWoofer opens the pixels directly. Pictures are
        // tied to areas by index, 1 to 4 here and 0 for the woofer, so reordering sectionArtAreas
        // would move them to other tiles.
        juce::Graphics g (sheet);
        paintTapePath (g, tileArea (sectionArtAreas[1]));
        paintCorona (g, tileArea (sectionArtAreas[2]));
        paintGraticule (g, tileArea (sectionArtAreas[3]));
        paintGlobe (g, tileArea (sectionArtAreas[4]));
    }

    paintWoofer (sheet, height, noise, tileArea (sectionArtAreas[0]));
    for (const auto& reel : reelAreas)
        paintReel (sheet, height, noise, tileArea (reel));
    paintFaderCap (sheet, height, tileArea (faderCapArea));

    // Blurring waits until all heights are in, so hard steps such as gasket 4.5 to frame 6 become
    // slopes before lightSurface reads them; after that call it would no longer affect the sheet.
    height.blur (1.0f);
    const Lighting light { 0.8f, 0.7f, 0.35f, 30.0f };
    lightSurface (sheet, height, light);
    return sheet;
}
} // namespace halvek::art

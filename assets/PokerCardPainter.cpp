/*
 * Builds a playing card the way a press would. The artwork is first drawn into separate ink
 * plates, then each pixel starts as paper, is darkened by four slightly shifted inks and gains a
 * sheen, while a relief field records paper texture and ink thickness. Lighting uses that relief
 * once all pixels are done, and the photo finish comes last so its grain is not shaded as if it
 * were part of the surface.
 */
#include "CardPress.h"
#include "CourtFigure.h"
#include "Heart.h"
#include "Lighting.h"
#include "Painters.h"
#include "PhotoFinish.h"

#include <cmath>
#include <functional>

namespace halvek::art
{
namespace
{
    constexpr int width = 1060, height = 1484;
    const juce::Rectangle<float> cardArea (21.0f, 20.0f, 1017.0f, 1444.0f); // whole pixels, so the trim is exact
    constexpr float corner = 62.0f;

    // The court frame inside the card, and how far the divide between the two heads slopes.
    const juce::Rectangle<float> frame (148.0f, 160.0f, 721.0f, 1124.0f);
    // Half the total slope: the divide lies this far below the middle on the left edge and as far
    // above it on the right. This symmetry lets one half, turned by 180 degrees, fill the other.
    constexpr float divideRise = 120.0f;

    juce::Path quad (float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
    {
        juce::Path path;
        path.startNewSubPath (x0, y0);
        path.lineTo (x1, y1);
        path.lineTo (x2, y2);
        path.lineTo (x3, y3);
        path.closeSubPath();
        return path;
    }

    // The index letter cut like a card printer's K: a serifed stem, a hairline arm, a heavy leg.
    void printIndex (Press& press)
    {
        // Measured from the card's corner, not the image's, since printFace has already moved the
        // origin. The widest serif ends at x = 134, left of the frame's edge at 148.
        const auto x = 40.0f, y = 44.0f;
        press.fill (quad (x + 8.0f, y + 4.0f, x + 28.0f, y + 4.0f, x + 28.0f, y + 112.0f, x + 8.0f, y + 112.0f), Ink::red);
        press.fill (quad (x, y, x + 38.0f, y, x + 38.0f, y + 8.0f, x, y + 8.0f), Ink::red);
        press.fill (quad (x, y + 108.0f, x + 38.0f, y + 108.0f, x + 38.0f, y + 116.0f, x, y + 116.0f), Ink::red);
        press.fill (quad (x + 26.0f, y + 70.0f, x + 72.0f, y + 4.0f, x + 80.0f, y + 8.0f, x + 28.0f, y + 80.0f), Ink::red);
        press.fill (quad (x + 58.0f, y, x + 90.0f, y, x + 90.0f, y + 8.0f, x + 58.0f, y + 8.0f), Ink::red);
        press.fill (quad (x + 34.0f, y + 62.0f, x + 52.0f, y + 46.0f, x + 88.0f, y + 112.0f, x + 66.0f, y + 112.0f), Ink::red);
        press.fill (quad (x + 56.0f, y + 108.0f, x + 94.0f, y + 108.0f, x + 94.0f, y + 116.0f, x + 56.0f, y + 116.0f), Ink::red);
        press.fill (makeHeartPath ({ x + 6.0f, y + 134.0f, 76.0f, 70.0f }), Ink::red);
    }

    // Prints one index and one king half, then the same again turned about the card's centre. This
    // relies on the frame sharing that centre: 148 + 721 / 2 = 508.5 and 160 + 1124 / 2 = 722,
    // half of 1017 by 1444. Moving or resizing either rectangle alone would pull the halves apart.
    void printFace (Press& press)
    {
        press.transform (juce::AffineTransform::translation (cardArea.getX(), cardArea.getY()));
        const auto w = frame.getWidth(), h = frame.getHeight();
        const auto centre = juce::Point<float> (cardArea.getWidth(), cardArea.getHeight()) * 0.5f;

        for (int turn = 0; turn < 2; ++turn)
        {
            press.save();
            press.transform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * (float) turn, centre.x, centre.y));
            // The index comes before the clip because it lies outside the frame and would be cut
            // away.
            printIndex (press);

            press.transform (juce::AffineTransform::translation (frame.getX(), frame.getY()));
            // Keeps the part above the divide, whose edge runs from y = 682 on the left to 442 on
            // the right.
            press.clip (quad (0.0f, 0.0f, w, 0.0f, w, 0.5f * h - divideRise, 0.0f, 0.5f * h + divideRise));
            printKingHalf (press, w);
            press.restore();
        }

        // Drawn after both halves, in card coordinates again, so the line covers the seam where
        // the clips meet.
        juce::Path divide;
        divide.startNewSubPath (frame.getX(), frame.getCentreY() + divideRise);
        divide.lineTo (frame.getRight(), frame.getCentreY() - divideRise);
        press.stroke (divide, 3.5f);

        juce::Path border;
        border.addRectangle (frame);
        press.stroke (border, 4.0f);
    }

    struct InkColour
    {
        float r, g, b; // as the ink prints on white stock
        float dx, dy; // the plate's misregistration, in pixels
    };

    // Slow variations are worked out on a grid `step` pixels apart and interpolated.
    Field coarse (int step, const std::function<float (float x, float y)>& f)
    {
        // The two extra knots keep interpolation inside the grid at the far edge: with a step of
        // 4, pixel 1059 falls at 264.75 and needs knots 264 and 265 of 267.
        Field field (width / step + 2, height / step + 2);
        for (int y = 0; y < field.height(); ++y)
            for (int x = 0; x < field.width(); ++x)
                field.at (x, y) = f ((float) (x * step), (float) (y * step));
        return field;
    }

    // Smoothstep, meant for 0..1: 0.25 gives about 0.16 and 0.5 stays 0.5. Callers must clamp
    // first, since larger values turn back down.
    float bump (float v)
    {
        return v * v * (3.0f - 2.0f * v);
    }
} // namespace

juce::Image paintPokerCard()
{
    const Noise noise (0xca4du);
    const auto shape = Field::coverage (width, height, [] (juce::Graphics& g) { g.fillRoundedRectangle (cardArea, corner); });

    juce::Image colourPlates (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Image keyPlate (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    {
        // The inner block ends the press before its two images are read as plates.
        Press press (colourPlates, keyPlate);
        printFace (press);
    }
    // The order must match inks below, as both are read with the same index, and index 3 is
    // treated specially as the key plate.
    const Field plates[] = { plateCoverage (colourPlates, 0), plateCoverage (colourPlates, 1), plateCoverage (colourPlates, 2), plateCoverage (keyPlate, 0) };
    const InkColour inks[] = { { 0.80f, 0.10f, 0.14f, 1.8f, -0.9f },
                               { 0.11f, 0.23f, 0.56f, -1.4f, 1.3f },
                               { 0.98f, 0.77f, 0.20f, 0.9f, 2.2f },
                               { 0.10f, 0.09f, 0.09f, 0.0f, 0.0f } };

    constexpr int step = 4;
    const auto clouds = coarse (step, [&] (float x, float y) { return noise.fractal (x * 0.02f, y * 0.02f, 0.0f, 3); });
    const auto laydowns = coarse (step, [&] (float x, float y) { return noise.value (x * 0.04f, y * 0.04f, 13.0f); });

    juce::Image card (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    Field relief (width, height);
    {
        juce::Image::BitmapData pixels (card, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto cover = shape.at (x, y);
                // Pixels off the card stay fully transparent and keep their initial relief.
                if (cover <= 0.0f)
                    continue;

                const auto fx = (float) x, fy = (float) y;
                // Card stock: a cloudy pulp with fibres running down the sheet.
                const auto cloud = clouds.sample (fx / step, fy / step);
                const auto fibre = noise.value (fx * 0.5f, fy * 0.06f, 5.0f);
                const auto tone = 1.0f + 0.014f * cloud + 0.008f * fibre;
                float r = 0.965f * tone, g = 0.945f * tone, b = 0.895f * tone;

                // Ink: ragged edges, uneven laydown, and specks where the fibres kept it off.
                const auto jx = 0.7f * noise.value (fx * 0.4f, fy * 0.4f, 9.0f);
                const auto jy = 0.7f * noise.value (fx * 0.4f, fy * 0.4f, 11.0f);
                const auto laydown = 0.93f + 0.05f * laydowns.sample (fx / step, fy / step) + 0.03f * fibre;
                // Halving the coordinates makes each speck 2 by 2 pixels. About one block in 200
                // exceeds 0.99 and takes only 70% of its ink.
                const auto speck = noise.white (x / 2, y / 2, 15) > 0.99f ? 0.7f : 1.0f;
                float inked = 0.0f;
                for (int i = 0; i < 4; ++i)
                {
                    const auto& ink = inks[i];
                    // Subtracting the offset moves the print the other way: sampling 1.8 pixels to
                    // the left shifts red 1.8 to the right. All plates share the same jitter, so
                    // edges turn ragged without the inks drifting further apart.
                    const auto c = juce::jlimit (0.0f, 1.0f, plates[i].sample (fx - ink.dx + jx, fy - ink.dy + jy) * (i == 3 ? 1.0f : laydown) * speck);
                    // Inks multiply like filters, so overprints darken. Half coverage of an ink
                    // with red at 0.10 leaves 1 - 0.5 * 0.9 = 0.55 of the red beneath.
                    r *= 1.0f - c * (1.0f - ink.r);
                    g *= 1.0f - c * (1.0f - ink.g);
                    b *= 1.0f - c * (1.0f - ink.b);
                    inked += c;
                }

                // A faint sheen across the varnish, catching most where the ink is dark.
                const auto across = 0.55f * fx / (float) width + 0.45f * fy / (float) height - 0.34f;
                // Peaks at 0.07 along the diagonal where across is 0 and fades to either side.
                // Scaling by the remaining distance to white below keeps it from pushing a channel
                // past 1.
                const auto sheen = 0.07f * std::exp (-across * across / 0.05f);
                r += sheen * (1.0f - r);
                g += sheen * (1.0f - g);
                b += sheen * (1.0f - b);

                pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (r, g, b, cover));
                // Overprinted inks can sum to more than 1, so the total is capped and several
                // layers stand no higher than one full one.
                relief.at (x, y) = 0.35f * noise.value (fx * 0.45f, fy * 0.45f, 21.0f) + 0.4f * cloud + 0.5f * bump (juce::jmin (1.0f, inked));
            }
    }

    // Masking must come first: it fades the texture out at the trim, and the blurred outline added
    // next then slopes smoothly across the edge. In the other order the mask would cut that slope
    // off.
    relief.multiply (shape);
    relief.add (shape.blurred (4.0f), 6.0f);

    // Relief, diffuse, specular and shininess, in field order. Occlusion and shadow keep their
    // default of 0, so lightSurface skips both blurs.
    const Lighting light { 0.6f, 0.35f, 0.08f, 12.0f };
    lightSurface (card, relief, light);
    addPhotoFinish (card, noise, 0.05f, 0.006f, 0.05f);
    return card;
}
} // namespace halvek::art

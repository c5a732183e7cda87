#include "Heart.h"
#include "Lighting.h"
#include "Materials.h"
#include "Painters.h"
#include "PanelFont.h"
#include "PhotoFinish.h"
#include "TextLock.h"

#include <cmath>

namespace halvek::art
{
namespace
{
    constexpr int width = 1060, height = 1484;
    const juce::Rectangle<float> cardArea (21.0f, 20.0f, 1017.0f, 1444.0f); // whole pixels, so the trim is exact
    constexpr float corner = 62.0f;

    const juce::Colour red (0xffc21f33), blue (0xff1f3a84), gold (0xffe9b23a), skin (0xfff3d6b6), outline (0xff15100c);

    void outlined (juce::Graphics& g, const juce::Path& path, juce::Colour fill, float stroke = 3.0f)
    {
        g.setColour (fill);
        g.fillPath (path);
        g.setColour (outline);
        g.strokePath (path, juce::PathStrokeType (stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The upper half of the court figure, a king with his sword behind his head; the lower
    // half is the same drawing turned about the card's centre.
    void drawCourtHalf (juce::Graphics& g, juce::Rectangle<float> panel)
    {
        const auto half = panel.withHeight (panel.getHeight() * 0.5f);
        const auto cx = half.getCentreX(), top = half.getY(), hh = half.getHeight();
        g.saveState();
        g.reduceClipRegion (half.toNearestInt());

        juce::Path blade;
        blade.addRectangle (-9.0f, -hh * 0.55f, 18.0f, hh * 1.05f);
        blade.applyTransform (juce::AffineTransform::rotation (0.62f).translated (cx + 30.0f, top + hh * 0.45f));
        outlined (g, blade, juce::Colour (0xffd9dde2));

        // Robe: red with a blue front panel, gold trim and ermine edging.
        juce::Path robe;
        robe.startNewSubPath (cx - 70.0f, top + hh * 0.6f);
        robe.cubicTo (cx - 200.0f, top + hh * 0.62f, cx - 300.0f, top + hh * 0.7f, cx - 330.0f, top + hh);
        robe.lineTo (cx + 330.0f, top + hh);
        robe.cubicTo (cx + 300.0f, top + hh * 0.7f, cx + 200.0f, top + hh * 0.62f, cx + 70.0f, top + hh * 0.6f);
        robe.closeSubPath();
        outlined (g, robe, red);

        g.saveState();
        g.reduceClipRegion (robe);
        juce::Path front;
        front.addRectangle (cx - 70.0f, top + hh * 0.6f, 140.0f, hh * 0.4f);
        outlined (g, front, blue, 2.5f);
        for (int i = 0; i < 6; ++i)
        {
            // Gold chevrons down the front panel.
            juce::Path chevron;
            const auto y = top + hh * (0.66f + 0.055f * (float) i);
            chevron.startNewSubPath (cx - 52.0f, y);
            chevron.lineTo (cx, y + 22.0f);
            chevron.lineTo (cx + 52.0f, y);
            g.setColour (gold);
            g.strokePath (chevron, juce::PathStrokeType (7.0f));
            g.setColour (outline);
            g.strokePath (chevron, juce::PathStrokeType (1.5f));
        }
        for (const auto side : { -1.0f, 1.0f })
        {
            juce::Path ermine;
            ermine.addRectangle (side > 0 ? cx + 70.0f : cx - 110.0f, top + hh * 0.6f, 40.0f, hh * 0.4f);
            outlined (g, ermine, juce::Colour (0xfffbf6ea), 2.0f);
            g.setColour (outline);
            for (int i = 0; i < 5; ++i)
            {
                const auto ex = cx + side * 90.0f, ey = top + hh * (0.66f + 0.07f * (float) i);
                g.fillRect (ex - 2.5f, ey - 8.0f, 5.0f, 16.0f);
                g.fillRect (ex - 7.0f, ey - 2.0f, 14.0f, 4.0f);
            }
            for (int i = 0; i < 9; ++i)
            {
                juce::Path pip = makeHeartPath ({ cx + side * (160.0f + 18.0f * (float) (i % 3)) - 11.0f, top + hh * (0.68f + 0.035f * (float) i), 22.0f, 20.0f });
                outlined (g, pip, gold, 1.5f);
            }
        }
        g.restoreState();

        juce::Path collar;
        collar.startNewSubPath (cx - 150.0f, top + hh * 0.62f);
        collar.quadraticTo (cx, top + hh * 0.52f, cx + 150.0f, top + hh * 0.62f);
        collar.quadraticTo (cx, top + hh * 0.7f, cx - 150.0f, top + hh * 0.62f);
        collar.closeSubPath();
        outlined (g, collar, gold);

        // Hair and beard in long curls.
        for (const auto side : { -1.0f, 1.0f })
            for (int i = 0; i < 4; ++i)
            {
                juce::Path curl;
                curl.addEllipse (cx + side * (62.0f + 6.0f * (float) i) - 20.0f, top + hh * (0.25f + 0.07f * (float) i), 40.0f, 46.0f);
                outlined (g, curl, gold, 2.5f);
            }

        juce::Path beard;
        beard.startNewSubPath (cx - 66.0f, top + hh * 0.36f);
        beard.cubicTo (cx - 70.0f, top + hh * 0.5f, cx - 30.0f, top + hh * 0.56f, cx, top + hh * 0.58f);
        beard.cubicTo (cx + 30.0f, top + hh * 0.56f, cx + 70.0f, top + hh * 0.5f, cx + 66.0f, top + hh * 0.36f);
        beard.closeSubPath();
        outlined (g, beard, gold);
        g.setColour (outline.withAlpha (0.6f));
        for (int i = -3; i <= 3; ++i)
            g.drawLine (cx + (float) i * 14.0f, top + hh * 0.45f, cx + (float) i * 11.0f, top + hh * 0.54f, 1.5f);

        juce::Path face;
        face.addEllipse (cx - 60.0f, top + hh * 0.22f, 120.0f, 150.0f);
        outlined (g, face, skin);

        g.setColour (outline);
        for (const auto side : { -1.0f, 1.0f })
        {
            // Almond eyes under heavy lids, and a moustache curling upwards.
            juce::Path eye;
            eye.startNewSubPath (cx + side * 12.0f, top + hh * 0.305f);
            eye.quadraticTo (cx + side * 27.0f, top + hh * 0.29f, cx + side * 42.0f, top + hh * 0.305f);
            eye.quadraticTo (cx + side * 27.0f, top + hh * 0.318f, cx + side * 12.0f, top + hh * 0.305f);
            g.strokePath (eye, juce::PathStrokeType (2.5f));
            g.fillEllipse (cx + side * 27.0f - 4.0f, top + hh * 0.3f, 8.0f, 8.0f);
            g.drawLine (cx + side * 10.0f, top + hh * 0.278f, cx + side * 44.0f, top + hh * 0.284f, 3.0f);

            juce::Path moustache;
            moustache.startNewSubPath (cx, top + hh * 0.39f);
            moustache.cubicTo (cx + side * 24.0f, top + hh * 0.405f, cx + side * 44.0f, top + hh * 0.4f, cx + side * 52.0f, top + hh * 0.37f);
            g.strokePath (moustache, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        g.drawLine (cx, top + hh * 0.3f, cx - 7.0f, top + hh * 0.36f, 2.5f);
        g.drawLine (cx - 7.0f, top + hh * 0.36f, cx + 4.0f, top + hh * 0.363f, 2.5f);

        juce::Path crown;
        const auto base = top + hh * 0.23f;
        crown.startNewSubPath (cx - 92.0f, base);
        for (int i = 0; i <= 4; ++i)
        {
            const auto x = cx - 92.0f + 46.0f * (float) i;
            crown.lineTo (x, base - (i % 2 == 0 ? 118.0f : 80.0f));
            if (i < 4)
                crown.lineTo (x + 23.0f, base - 56.0f);
        }
        crown.lineTo (cx + 92.0f, base);
        crown.closeSubPath();
        outlined (g, crown, gold);
        for (int i = 0; i < 3; ++i)
        {
            juce::Path jewel;
            jewel.addEllipse (cx - 58.0f + 58.0f * (float) i - 10.0f, base - 38.0f, 20.0f, 20.0f);
            outlined (g, jewel, i == 1 ? blue : red, 2.0f);
        }

        juce::Path pip = makeHeartPath ({ cx - 300.0f, top + hh * 0.62f, 120.0f, 110.0f });
        outlined (g, pip, red);
        g.restoreState();
    }

    void drawIndex (juce::Graphics& g)
    {
        g.setColour (red);
        {
            const std::scoped_lock lock (textMutex());
            g.setFont (makePanelFont (128.0f));
            g.drawText ("K", juce::Rectangle<int> (40, 40, 110, 130), juce::Justification::centred);
        }
        g.fillPath (makeHeartPath ({ 55.0f, 175.0f, 80.0f, 74.0f }));
    }

    void printFace (juce::Graphics& g)
    {
        const auto centre = cardArea.getCentre();
        for (int turn = 0; turn < 2; ++turn)
        {
            g.saveState();
            g.addTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * (float) turn, centre.x, centre.y));
            drawIndex (g);
            drawCourtHalf (g, cardArea.reduced (150.0f, 170.0f));
            g.restoreState();
        }

        const auto panel = cardArea.reduced (150.0f, 170.0f);
        g.setColour (outline);
        g.drawLine (panel.getX(), centre.y, panel.getRight(), centre.y, 3.0f);
        g.setColour (red);
        g.drawRect (panel, 5.0f);
        g.drawRect (panel.expanded (12.0f), 1.5f);
    }
} // namespace

juce::Image paintPokerCard()
{
    const Noise noise (0xca4du);
    juce::Image card (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    const auto shape = Field::coverage (width, height, [] (juce::Graphics& g) { g.fillRoundedRectangle (cardArea, corner); });

    paintThrough (card, shape, card.getBounds(), [&] (int x, int y) { return mottled (noise, juce::Colour (0xfffbf5e8), x, y, 0.01f, 0.035f); });

    const auto ink = Field::coverage (width, height, [] (juce::Graphics& g) { printFace (g); });
    {
        juce::Graphics g (card);
        juce::Path clip;
        clip.addRoundedRectangle (cardArea, corner);
        g.reduceClipRegion (clip);
        printFace (g);
    }

    // Linen finish embossed into the board, with the ink lying a little proud of it.
    Field relief (width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            relief.at (x, y) = 0.12f * (std::sin ((float) x * 1.7f) + std::sin ((float) y * 1.7f))
                               + 0.6f * noise.value ((float) x * 0.15f, (float) y * 0.15f, 4.0f)
                               + 0.8f * ink.at (x, y);
    relief.multiply (shape);
    relief.add (shape.blurred (4.0f), 6.0f);

    const Lighting light { 0.6f, 0.35f, 0.08f, 12.0f };
    lightSurface (card, relief, light);
    addPhotoFinish (card, noise, 0.05f, 0.006f);
    return card;
}
} // namespace halvek::art

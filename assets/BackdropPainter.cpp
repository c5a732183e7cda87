/*
 * Paints the panel's background picture from code. A Panel carries colour, relief and gloss at one
 * size, and paintBackdrop passes it through a series of steps, many of which build a coverage
 * mask, colour the albedo through it and then use it to shift the relief or gloss. Later steps
 * cover earlier ones, so their order is part of the drawing. Text is printed into the colour
 * before lightSurface bakes the light in, while glass reflections and the photo finish follow the
 * lighting. Text is drawn under the shared text mutex.
 */
#include "Disc.h"
#include "Lighting.h"
#include "Materials.h"
#include "PanelInks.h"
#include "Painters.h"
#include "PhotoFinish.h"
#include "Registration.h"
#include "TextLock.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    constexpr int w = panelWidth;
    constexpr int h = panelHeight;

    // The three layers share one pixel grid, so one x and y addresses colour, relief and gloss
    // alike. In the relief, positive amounts raise the surface and negative ones sink it.
    struct Panel
    {
        Noise noise { 0x0bac4d09u };
        juce::Image albedo { juce::Image::ARGB, w, h, true, juce::SoftwareImageType() };
        Field height { w, h };
        Field gloss { w, h, 0.25f };
    };

    Field mask (const std::function<void (juce::Graphics&)>& draw)
    {
        return Field::coverage (w, h, draw);
    }

    Field roundedMask (std::initializer_list<juce::Rectangle<float>> areas, float radius)
    {
        // All areas go into one mask, so a pixel under two of them is coloured and raised once.
        return mask ([&] (juce::Graphics& g) {
            for (const auto& a : areas)
                g.fillRoundedRectangle (a, radius);
        });
    }

    juce::Rectangle<int> fullArea()
    {
        return { 0, 0, w, h };
    }

    // A machined countersink round a knob: a cone down to a dark floor, ringed by lathe marks.
    void knobWell (Panel& p, const DesignRect& knob, juce::Colour ring, juce::Colour floor)
    {
        const auto area = toPanel (knob);
        const auto c = area.getCentre();
        // The cone runs between these radii: a knob 100 wide gets its rim at 62 and its floor from
        // 52 inwards.
        const auto outer = area.getWidth() * 0.62f, inner = area.getWidth() * 0.52f;
        juce::Image::BitmapData pixels (p.albedo, juce::Image::BitmapData::readWrite);
        forEachDiscPixel (c, outer, fullArea(), [&] (const DiscPixel& d) {
            // Rises from 0 at the rim to 1 at the floor and stays there; for a knob 100 wide, r 57
            // gives 0.5, a sink of 2.5 under full cover.
            const auto slope = juce::jlimit (0.0f, 1.0f, (outer - d.r) / (outer - inner));
            p.height.at (d.x, d.y) -= 5.0f * slope * d.cover;
            p.gloss.at (d.x, d.y) = 0.9f;

            const auto onFloor = juce::jlimit (0.0f, 1.0f, inner + 0.5f - d.r);
            const auto colour = spunMetal (p.noise, ring, d.dx, d.dy, 0.12f).interpolatedWith (floor, onFloor);
            pixels.setPixelColour (d.x, d.y, pixels.getPixelColour (d.x, d.y).interpolatedWith (colour, d.cover));
        });
    }

    // Domed slotted screw head.
    void screw (Panel& p, juce::Point<float> c, float radius, float slotAngle)
    {
        juce::Image::BitmapData pixels (p.albedo, juce::Image::BitmapData::readWrite);
        const auto sx = std::cos (slotAngle), sy = std::sin (slotAngle);

        forEachDiscPixel (c, radius, fullArea(), [&] (const DiscPixel& d) {
            // The clamp keeps the root real for a pixel lying past the radius.
            const auto dome = std::sqrt (std::max (0.0f, 1.0f - (d.r * d.r) / (radius * radius)));
            // The cross product with the slot's unit direction is the distance from the slot's
            // centre line.
            const auto across = std::abs (d.dx * sy - d.dy * sx);
            // The first factor limits the slot's width, the second its length. At radius 10 the
            // cut is full up to 1.1 from the centre line and gone at 2.1, and it fades out between
            // 7 and 8 from the centre.
            const auto slot = juce::jlimit (0.0f, 1.0f, radius * 0.16f + 0.5f - across) * juce::jlimit (0.0f, 1.0f, radius * 0.8f - d.r);
            // At the middle of a screw of radius 10 the dome adds 3.5 and the slot takes 3, so the
            // slot's floor still stands 0.5 proud.
            p.height.at (d.x, d.y) += d.cover * (radius * 0.35f * dome - radius * 0.3f * slot);
            p.gloss.at (d.x, d.y) = 1.0f;
            const auto metal = spunMetal (p.noise, juce::Colour (0xffb8b0a2), d.dx, d.dy, 0.08f).interpolatedWith (juce::Colour (0xff2a241e), slot);
            pixels.setPixelColour (d.x, d.y, pixels.getPixelColour (d.x, d.y).interpolatedWith (metal, d.cover));
        });
    }

    // A lamp's spun bezel standing proud of the panel, with the dark hole the lamp sits in.
    void lampSocket (Panel& p, juce::Rectangle<float> lamp, float grow, juce::Colour metal, float holeInset)
    {
        const auto bezel = mask ([&] (juce::Graphics& g) { g.fillEllipse (lamp.expanded (grow)); });
        paintThrough (p.albedo, bezel, fullArea(), [&] (int x, int y) { return spunMetal (p.noise, metal, (float) x - lamp.getCentreX(), (float) y - lamp.getCentreY(), 0.1f); });
        p.height.add (bezel.blurred (1.8f), 2.8f);
        // The inset comes off every side: a lamp 40 wide with 0.2 loses 8 each side and leaves a
        // hole 24 wide.
        const auto hole = mask ([&] (juce::Graphics& g) { g.fillEllipse (lamp.reduced (lamp.getWidth() * holeInset)); });
        paintThrough (p.albedo, hole, fullArea(), [] (int, int) { return juce::Colour (0xff0c0806); });
        // Adds to the bezel's rise of 2.8, so away from the blurred edges the hole ends 1.2 below
        // the panel.
        p.height.add (hole.blurred (1.0f), -4.0f);
    }

    void paintCase (Panel& p)
    {
        {
            juce::Graphics g (p.albedo);
            // An opaque base for the whole picture; the rounded case painted next leaves the
            // corners uncovered.
            g.fillAll (juce::Colour (0xff18120c));
        }

        const juce::Rectangle<float> caseArea (6.0f, 6.0f, (float) w - 12.0f, (float) h - 12.0f);
        const auto caseMask = roundedMask ({ caseArea }, 36.0f);
        paintThrough (p.albedo, caseMask, fullArea(), [&] (int x, int y) { return mottled (p.noise, juce::Colour (0xffeddcbd), x, y, 0.006f, 0.05f); });
        p.height.add (caseMask.blurred (9.0f), 7.0f);

        // Stove enamel is never quite flat: a faint orange-peel ripple catches the light.
        Field peel (w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                peel.at (x, y) = p.noise.fractal ((float) x * 0.22f, (float) y * 0.22f, 21.0f, 2);
        // The ripple is built apart from the relief so the mask can confine it to the case before
        // it is added.
        peel.multiply (caseMask);
        p.height.add (peel, 0.1f);

        const auto rim = mask ([&] (juce::Graphics& g) { g.drawRoundedRectangle (caseArea.reduced (15.0f), 26.0f, 2.5f); });
        paintThrough (p.albedo, rim, fullArea(), [] (int, int) { return juce::Colour (0xff966a40); });
        p.height.add (rim.blurred (1.5f), -1.6f);

        const auto inset = 30.0f;
        const float corners[4][2] = { { inset, inset }, { (float) w - inset, inset }, { inset, (float) h - inset }, { (float) w - inset, (float) h - inset } };
        for (int i = 0; i < 4; ++i)
            screw (p, { corners[i][0], corners[i][1] }, 10.0f, 0.4f + 1.1f * (float) i);
    }

    void paintSectionColumns (Panel& p)
    {
        // Reused below to sink the plates, trim the scratches and set the gloss, so all of these
        // share one edge.
        const auto columns = mask ([] (juce::Graphics& g) {
            for (int row = 0; row < sectionCount; ++row)
                g.fillRoundedRectangle (toPanel (sectionColumnArea (row)), 12.0f);
        });
        paintThrough (p.albedo, columns, fullArea(), [&] (int x, int y) {
            const auto depth = juce::jlimit (0.0f, 1.0f, ((float) y - 200.0f) / 420.0f);
            // The softbox's broad reflection in the brushed grain, drifting slightly across the panel.
            const auto off = ((float) y - 540.0f + 0.05f * (float) x) / 70.0f;
            // A bell curve: 1 on the line where y is 540 minus 0.05 x, about 0.37 at 70 pixels
            // above or below it. At x 400 the peak lies at y 520.
            const auto sheen = std::exp (-off * off);
            const auto metal = brushedMetal (p.noise, juce::Colour (0xff483729).interpolatedWith (juce::Colour (0xff2f241b), depth), x, y, 0.16f);
            // Anodised metal mirrors the light a little paler than its dye.
            return scaled (metal, 1.0f + 0.2f * sheen).interpolatedWith (juce::Colour (0xff8d8072), 0.12f * sheen);
        });
        p.height.add (columns.blurred (3.5f), -5.0f);

        // Hairline scratches along the grain, the kind a real faceplate picks up; none in the label
        // strip, whose rows the editor refills from the pixels at their ends.
        auto scratches = mask ([&] (juce::Graphics& g) {
            for (int i = 0; i < 90; ++i)
            {
                // Each scratch takes its values from separate noise columns, 1 to 6, keyed by its
                // index. The remainder turns an index equal to sectionCount, which a noise value
                // of 1 would give, into 0.
                const auto row = (int) ((p.noise.white (i, 1) * 0.5f + 0.5f) * (float) sectionCount) % sectionCount;
                const auto column = toPanel (sectionColumnArea (row));
                const auto x = column.getX() + (p.noise.white (i, 2) * 0.5f + 0.5f) * column.getWidth();
                const auto y = column.getY() + (p.noise.white (i, 3) * 0.5f + 0.5f) * column.getHeight();
                // A scratch starting near the strip is dropped, not moved, so fewer than 90 may
                // appear. The margin of 4 leaves room for the line's slight drift up or down.
                if (y > toPanelY ((float) labelStripTop) - 4.0f && y < toPanelY ((float) labelStripBottom) + 4.0f)
                    continue;

                const auto length = 8.0f + 40.0f * (p.noise.white (i, 4) * 0.5f + 0.5f);
                g.setOpacity (0.15f + 0.25f * (p.noise.white (i, 5) * 0.5f + 0.5f));
                g.drawLine (x, y, x + length, y + p.noise.white (i, 6) * 2.0f, 0.7f);
            }
        });
        // Lines start inside a column but can run past its right edge; this cuts them off there.
        scratches.multiply (columns);
        paintThrough (p.albedo, scratches, fullArea(), [] (int, int) { return juce::Colour (0xff8a7058); });
        p.gloss.blendTowards (columns, 0.8f);

        // Readout plates under the section knobs, where the value box sits.
        const auto plates = mask ([] (juce::Graphics& g) {
            for (int dial = 2; dial < dialCount; ++dial)
            {
                // The plate is 136 wide, so 68 is taken off the centre: a knob at x 300 and 80
                // wide gives a plate from 272 to 408.
                const auto centre = (float) knobAreas[dial].x + (float) knobAreas[dial].w * 0.5f;
                g.fillRoundedRectangle (toPanel ({ juce::roundToInt (centre) - 68, 527, 136, 28 }), 6.0f);
            }
        });
        paintThrough (p.albedo, plates, fullArea(), [&] (int x, int y) { return brushedMetal (p.noise, juce::Colour (0xff1d150f), x, y, 0.1f); });
        p.height.add (plates.blurred (1.5f), -1.8f);

        // The first two dials belong to paintLeftPanel. Wells go in after the plates and cover
        // them where the two meet.
        for (int dial = 2; dial < dialCount; ++dial)
            knobWell (p, knobAreas[dial], juce::Colour (0xff6c5641), juce::Colour (0xff140e0a));

        // Each faceplate is held by four screws in its corners, clear of the label strip.
        for (int row = 0; row < sectionCount; ++row)
        {
            const auto plate = toPanel (sectionColumnArea (row)).reduced (9.5f);
            for (const auto corner : { plate.getTopLeft(), plate.getTopRight(), plate.getBottomLeft(), plate.getBottomRight() })
                screw (p, corner, 6.0f, 0.7f * (float) row + corner.x * 0.01f);
        }
    }

    void paintArtWindows (Panel& p)
    {
        const auto bezels = mask ([] (juce::Graphics& g) {
            for (const auto& art : sectionArtAreas)
                g.fillRoundedRectangle (toPanel (art).expanded (3.5f), 12.0f);
        });
        paintThrough (p.albedo, bezels, fullArea(), [&] (int x, int y) { return brushedMetal (p.noise, juce::Colour (0xffa5804f), x, y, 0.12f); });
        p.height.add (bezels.blurred (2.0f), 1.8f);

        const auto windows = mask ([] (juce::Graphics& g) {
            for (const auto& art : sectionArtAreas)
                g.fillRoundedRectangle (toPanel (art), 9.0f);
        });
        paintThrough (p.albedo, windows, fullArea(), [&] (int x, int y) {
            return mottled (p.noise, juce::Colour (0xff120c08), x, y, 0.02f, 0.25f);
        });
        // Blends to a set depth instead of adding one, which cancels the bezel's rise beneath the
        // window.
        p.height.blendTowards (windows.blurred (3.5f), -9.0f);
        p.gloss.blendTowards (windows, 1.0f);

        // Tape lamp sockets inside the Tape window.
        for (const auto cx : tapeLampCentreX)
            lampSocket (p, toPanel ({ cx - tapeLampSize / 2, tapeLampTop, tapeLampSize, tapeLampSize }), 3.0f, juce::Colour (0xff8d7a62), 0.17f);
    }

    void paintLeftPanel (Panel& p)
    {
        for (int dial = 0; dial < 2; ++dial)
            knobWell (p, knobAreas[dial], juce::Colour (0xffc6bba8), juce::Colour (0xff1b140e));

        lampSocket (p, toPanel (clipLampArea), 2.0f, juce::Colour (0xffc2baa9), 0.2f);

        const auto tray = roundedMask ({ toPanel (cardWindowArea) }, 14.0f);
        paintThrough (p.albedo, tray, fullArea(), [&] (int x, int y) { return walnut (p.noise, x, y); });
        p.height.blendTowards (tray.blurred (2.5f), -3.0f);
        p.gloss.blendTowards (tray, 0.35f);
    }

    void paintLimiterPanel (Panel& p)
    {
        const auto plateArea = toPanel (limiterPanelArea);
        const auto plate = roundedMask ({ plateArea }, 0.059f * plateArea.getWidth());
        paintThrough (p.albedo, plate, fullArea(), [&] (int x, int y) { return brushedMetal (p.noise, juce::Colour (0xffd2c4aa), x, y, 0.09f); });
        // A crisp edge: the THRESHOLD caption's erasure samples the plate 3 pixels inside it.
        p.height.add (plate, 2.5f);
        p.gloss.blendTowards (plate, 0.7f);

        // Each slot ends just above its fader's value box, so the value reads on the plate.
        const auto slotArea = [] (const DesignRect& fader) {
            // The slot sits at 46 percent of the fader's width, not its middle: a fader at x 100
            // and 50 wide gives a slot from 111 to 135.
            const auto cx = (float) fader.x + 0.46f * (float) fader.w;
            // Starting 1 below the fader's top and standing 4 plus the box height shorter, the
            // slot ends 3 units above a value box at the fader's foot.
            return toPanel ({ juce::roundToInt (cx - 12.0f), fader.y + 1, 24, fader.h - 4 - faderValueBoxHeight });
        };
        const auto slots = roundedMask ({ slotArea (faderAreas[0]), slotArea (faderAreas[1]) }, 6.0f);
        paintThrough (p.albedo, slots, fullArea(), [] (int, int) { return juce::Colour (0xff100b08); });
        p.height.add (slots.blurred (1.6f), -5.0f);

        const auto meterBezel = roundedMask ({ toPanel (limiterMeterArea).expanded (4.0f) }, 10.0f);
        paintThrough (p.albedo, meterBezel, fullArea(), [&] (int x, int y) { return brushedMetal (p.noise, juce::Colour (0xff8f7454), x, y, 0.1f); });
        p.height.add (meterBezel.blurred (1.5f), 1.5f);
        const auto meter = roundedMask ({ toPanel (limiterMeterArea) }, 7.0f);
        paintThrough (p.albedo, meter, fullArea(), [] (int, int) { return juce::Colour (0xff140d09); });
        p.height.blendTowards (meter.blurred (1.5f), -4.0f);
        p.gloss.blendTowards (meter, 1.0f);

        const auto switchWell = roundedMask ({ toPanel (limiterSwitchArea).expanded (4.0f) }, 9.0f);
        paintThrough (p.albedo, switchWell, fullArea(), [] (int, int) { return juce::Colour (0xff1b1510); });
        p.height.add (switchWell.blurred (1.5f), -3.0f);

        // Three corners get a screw, each with its own slot angle; the top right has none.
        const auto inset = 13.0f;
        screw (p, plateArea.getTopLeft().translated (inset, inset), 6.0f, 0.3f);
        screw (p, plateArea.getBottomLeft().translated (inset, -inset), 6.0f, 1.9f);
        screw (p, plateArea.getBottomRight().translated (-inset, -inset), 6.0f, 2.6f);

        // The radius grows by the same 4 pixels as the area, so the pocket's rounding runs
        // parallel to the unexpanded outline.
        const auto pocket = roundedMask ({ toPanel (brandPlateArea).expanded (4.0f) }, 0.43f * toPanelY ((float) brandPlateArea.h) + 4.0f);
        paintThrough (p.albedo, pocket, fullArea(), [] (int, int) { return juce::Colour (0xff2b2219); });
        p.height.add (pocket.blurred (1.5f), -2.5f);
    }

    void engrave (Panel& p)
    {
        // The lock is held just while the text is drawn and is released when the lambda returns,
        // before the painting and blurring.
        const auto letters = [] {
            const std::scoped_lock lock (textMutex());
            return mask (drawEngravings);
        }();
        paintThrough (p.albedo, letters, fullArea(), [] (int, int) { return juce::Colour (0xff9b8563); });
        p.height.add (letters.blurred (0.8f), -2.2f);
    }

    // Smoked glass catches a soft diagonal reflection of the studio.
    void glaze (juce::Image& image)
    {
        juce::Graphics g (image);
        for (const auto& art : sectionArtAreas)
        {
            const auto glass = toPanel (art);
            juce::Path window;
            window.addRoundedRectangle (glass, 9.0f);
            // The clip set next lasts until restoreState; without that pair the next window would
            // be cut to this one as well.
            g.saveState();
            g.reduceClipRegion (window);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x1cfff6e8), glass.getTopLeft(),
                                                     juce::Colour (0x00fff6e8), glass.getRelativePoint (0.45f, 0.6f), false));
            g.fillRect (glass);

            // The softbox's reflection: a soft slanted panel of light across the upper glass.
            juce::Path softbox;
            softbox.addRoundedRectangle (glass.getRelativePoint (0.12f, -0.1f).x, glass.getY() - 10.0f, glass.getWidth() * 0.34f, glass.getHeight() * 0.55f, 14.0f);
            // The shear moves a point left by 0.35 of its y in the whole picture: at y 300 that is
            // 105 pixels, before the shift back to the right.
            softbox.applyTransform (juce::AffineTransform::shear (-0.35f, 0.0f).translated (glass.getHeight() * 0.2f, 0.0f));
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x12fff8ee), glass.getTopLeft(),
                                                     juce::Colour (0x00fff8ee), glass.getRelativePoint (0.3f, 0.55f), false));
            g.fillPath (softbox);

            // Depth: the floor of the window falls off into the corners.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), glass.getCentre(),
                                                     juce::Colour (0x50000000), glass.getTopLeft(), true));
            // The shade is radial: clear at the centre and about 31 percent black at the distance
            // of the corners.
            g.fillRect (glass);
            g.restoreState();
        }
        const auto meter = toPanel (limiterMeterArea);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x12ffffff), meter.getTopLeft(), juce::Colour (0x00ffffff), meter.getCentre(), false));
        g.fillRoundedRectangle (meter, 7.0f);
    }
} // namespace

juce::Image paintBackdrop()
{
    Panel p;
    // Fills the whole picture, so it has to run before the other steps.
    paintCase (p);
    paintSectionColumns (p);
    paintArtWindows (p);
    paintLeftPanel (p);
    paintLimiterPanel (p);
    engrave (p);

    {
        const std::scoped_lock lock (textMutex());
        juce::Graphics g (p.albedo);
        printPanelInks (g);
        printBakedCard (g);
    }

    // relief, diffuse, specular, shininess, occlusion and its radius, cast shadow, reach, softness
    const Lighting light { 0.9f, 0.8f, 0.3f, 30.0f, 0.09f, 14.0f, 0.12f, 7.0f, 5.0f };
    lightSurface (p.albedo, p.height, light, &p.gloss);

    glaze (p.albedo);
    addPhotoFinish (p.albedo, p.noise, 0.2f, 0.006f, 0.12f);

    // The pixels start uncleared because the opaque albedo covers them all; the RGB copy drops the
    // alpha channel.
    juce::Image photo (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    juce::Graphics (photo).drawImageAt (p.albedo, 0, 0);
    return photo;
}
} // namespace halvek::art

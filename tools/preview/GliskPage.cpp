/*
 * Paints a single-section page into an image straight from the embedded artwork, with no editor
 * involved. The page is built from back to front: case and title, the backdrop column clipped to a
 * rounded well, the sun and section name inside it, then the knob and the captions. The amount,
 * expected between 0 and 1, sets both the sun's look and the knob's angle, while the film position
 * and rotation are constants. Section parts are placed through mapSectionPageRect, so they share
 * one scale with the column behind them.
 */
#include "GliskPage.h"

#include "ArtworkCuts.h"
#include "EmbeddedArtwork.h"
#include "LabelErasure.h"
#include "PageMapping.h"
#include "PanelFont.h"
#include "SunImages.h"

#include <algorithm>
#include <cmath>

namespace halvek::preview
{
namespace
{
    constexpr int gliskRow = 2;

    void drawFrame (juce::Graphics& g, const juce::Image& frame, juce::Rectangle<float> area, float opacity)
    {
        g.setOpacity (opacity);
        g.drawImage (frame, area, juce::RectanglePlacement::stretchToFit);
    }

    void drawSun (juce::Graphics& g, juce::Rectangle<float> art, float v, const juce::Image* footage, const juce::Image* pale, const juce::Image& spots)
    {
        const auto cx = art.getCentreX(), cy = art.getCentreY(), h = art.getHeight();
        // A smoothstep curve, flat at both ends: 0.25 gives about 0.16, 0.5 gives 0.5. The
        // diameter follows it from 0.22 of the art's height at 0, through 0.55 at the middle, to
        // 0.88 at 1.
        const auto m = v * v * (3.0f - 2.0f * v);
        const auto d = (0.66f * m + 0.22f) * h;
        const juce::Rectangle<float> disc (cx - d / 2, cy - d / 2, d, d);
        // Overall opacity, which is 0 at amount 0, so no sun is visible there. It rises a little
        // faster than the amount: 0.5 gives about 0.57.
        const auto k = std::pow (v, 0.82f);

        const auto glow = juce::Colour (0xffffdf93).interpolatedWith (juce::Colour (0xffff3614), m);
        const auto q = (0.55f * 0.5f + 0.45f) * v;
        const auto p = (0.14f * q + 0.08f) * d;
        // The gradient's radius, d / 2 + p, is also that of the ellipse filled next, so the glow
        // reaches zero alpha right at the rim and shows no edge.
        g.setGradientFill (juce::ColourGradient (glow.withAlpha ((0.45f * q + 0.32f) * k), cx, cy, glow.withAlpha (0.0f), cx + d / 2 + p, cy, true));
        g.fillEllipse (disc.expanded (p));

        const auto drift = 10.3f;
        const auto n = (int) drift;
        g.saveState();
        g.addTransform (juce::AffineTransform::rotation (0.35f, cx, cy));
        // Drift 10.3 picks frames 14 and 15. The first is drawn at full weight and the second over
        // it at 0.3 of that, a blend of about 70 to 30 where the frames are opaque. The order
        // matters, and filmFrameCount must be above 15.
        for (const auto& [frame, weight] : { std::pair<int, float> { n + 4, k }, { n + 5, (drift - (float) n) * k } })
        {
            // The footage goes over the pale frame with weight m, so the sun gains colour as the
            // amount rises. With m near 1 the footage hides the pale frame, which is then skipped.
            if (m < 0.999f)
                drawFrame (g, pale[frame], disc, weight);
            drawFrame (g, footage[frame], disc, m * weight);
        }
        g.restoreState();

        const auto r = 0.425f * d;
        g.saveState();
        juce::Path limb;
        limb.addEllipse (cx - r, cy - r, 2 * r, 2 * r);
        // Spots are clipped to a circle of 0.85 of the disc's diameter, so none spills past the
        // sun's edge.
        g.reduceClipRegion (limb);
        g.setOpacity (0.9f * k);
        for (int j = 0; j < 3; ++j)
        {
            // The spots sit at 0.5, 2.07 and 3.64 radians around the sun, and a cosine of zero or
            // less means the far side. At these angles just the first is drawn, 0.41 r right of
            // centre; its cosine of 0.88 also narrows it, as a sphere's curve would.
            const auto alpha = 1.57f * (float) j + 0.5f;
            const auto c = std::cos (alpha);
            if (c <= 0.0f)
                continue;
            const auto s = j == 0 ? 1.0f : 0.46f + 0.06f * (float) j;
            const auto sw = 0.45f * r * c * s, sh = 0.3f * r * s;
            const auto sx = cx + 0.86f * r * std::sin (alpha), sy = cy + (0.23f - 0.34f * (float) j) * r;
            g.drawImage (spots, { sx - sw / 2, sy - sh / 2, sw, sh }, juce::RectanglePlacement::stretchToFit);
        }
        g.restoreState();
    }

    void drawKnob (juce::Graphics& g, const juce::Image& knob, juce::Rectangle<float> area, float proportion)
    {
        const auto kw = area.getWidth();
        const auto c = area.getCentre();
        const auto m = 0.075f * kw;
        // Grown by m on each side and moved down by the same 0.075 of the width, the shadow starts
        // level with the knob's top and reaches 0.15 of the width below it.
        const auto shadow = juce::Rectangle<float> (area.getX() - m, area.getY() - m + 0.075f * kw, kw + 2 * m, area.getHeight() + 2 * m);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff000000).withAlpha (0.66f), shadow.getCentre(), juce::Colour (0x00000000), { shadow.getCentreX(), shadow.getBottom() }, true));
        g.fillEllipse (shadow);
        g.setOpacity (1.0f);
        g.drawImage (knob, area.expanded (0.049f * kw), juce::RectanglePlacement::stretchToFit);

        // Angles run clockwise from the top. The pointer goes from 216 degrees at 0 through
        // straight up at 0.5 to 144 degrees at 1, a sweep of 288 degrees.
        const auto phi = juce::MathConstants<float>::pi * (1.2f + 1.6f * proportion);
        for (int j = 0; j < 28; ++j)
        {
            const auto a = phi + (float) j * juce::MathConstants<float>::twoPi / 28.0f;
            // The marks turn with the pointer, but their strength depends on the absolute angle,
            // strongest near 5.64 radians at the upper left. The shading therefore stays still
            // while the knob turns.
            g.setColour (juce::Colour (0xff24170e).withAlpha (0.53f * (0.52f + 0.31f * std::cos (a - 5.64f))));
            g.drawLine ({ c.getPointOnCircumference (0.439f * kw, a), c.getPointOnCircumference (0.48f * kw, a) }, std::max (0.012f * kw, 0.48f));
        }
        juce::Path pointer;
        pointer.startNewSubPath (c.getPointOnCircumference (0.18f * kw, phi));
        pointer.lineTo (c.getPointOnCircumference (0.345f * kw, phi));
        g.setColour (juce::Colour (0xff160e08));
        // The wide dark stroke goes first, so the narrower light one on top leaves a dark edge
        // around it.
        g.strokePath (pointer, juce::PathStrokeType (0.062f * kw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffbfa78e), c.getPointOnCircumference (0.18f * kw, phi), juce::Colour (0xffffecd1), c.getPointOnCircumference (0.345f * kw, phi), false));
        g.strokePath (pointer, juce::PathStrokeType (0.032f * kw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
} // namespace

juce::Image renderGliskPage (int width, int height, float amount)
{
    auto backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
    // The printed labels have to go before the column is cut out, because the section's name is
    // drawn afresh further down.
    eraseBackdropLabels (backdrop, gliskRow);
    const auto column = cutSectionColumn (backdrop, gliskRow);

    juce::Image footage[filmFrameCount], pale[filmFrameCount], spots;
    prepareSunImages (footage, pale, spots);

    const auto w = (float) width, h = (float) height;
    juce::Image page (juce::Image::ARGB, width, height, true);
    juce::Graphics g (page);

    g.fillAll (juce::Colour (0xff22190f));
    const juce::Rectangle<float> plate (0.024f * w, 0.024f * w, w - 0.048f * w, h - 0.048f * w);
    juce::ColourGradient caseFill (juce::Colour (0xfffff1db), 0, 0, juce::Colour (0xffb78c62), w, h, false);
    caseFill.addColour (0.42, juce::Colour (0xfff1d6ae));
    caseFill.addColour (0.87, juce::Colour (0xfff7e3c4));
    g.setGradientFill (caseFill);
    g.fillRoundedRectangle (plate, 0.055f * w);
    g.setColour (juce::Colour (0xff966a40));
    g.drawRoundedRectangle (plate.reduced (0.013f * w), 0.055f * w, 0.003f * w);

    g.setColour (juce::Colour (0xff392515));
    g.setFont (makePanelFont (0.045f * w));
    g.drawText ("HALVEK VANTRY", juce::Rectangle<int> (0, juce::roundToInt (0.063f * h), width, juce::roundToInt (0.045f * h)), juce::Justification::centred, true);

    const auto c = mapSectionPageRect (gliskRow, width, height, sectionColumnArea (gliskRow)).toFloat();
    g.setColour (juce::Colour (0xff8e623b));
    g.fillRoundedRectangle (c.expanded (0.014f * w), 0.047f * w);
    g.setColour (juce::Colour (0xff39291d));
    g.fillRoundedRectangle (c, 0.04f * w);

    g.saveState();
    juce::Path well;
    well.addRoundedRectangle (c, 0.04f * w);
    g.reduceClipRegion (well);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (column, c, juce::RectanglePlacement::stretchToFit);

    const auto art = mapSectionPageRect (gliskRow, width, height, sectionArtAreas[gliskRow]).toFloat();
    g.saveState();
    // The glow can outgrow the art: at amount 1 its radius is about 0.6 of the art's height, so
    // this clip cuts it at top and bottom.
    g.reduceClipRegion (art.toNearestInt());
    drawSun (g, art, amount, footage, pale, spots);
    g.restoreState();

    g.setColour (juce::Colour (0xfff9e6c6));
    g.setFont (makePanelFont (0.072f * w));
    g.drawText (sectionLabels[gliskRow], mapSectionPageRect (gliskRow, width, height, sectionLabelAreas[gliskRow]).translated (0, juce::roundToInt (0.025f * w)), juce::Justification::centred, true);
    g.restoreState();

    // Drawn after the well's clip is restored, so the knob and its shadow aren't cut at the well's
    // edge.
    drawKnob (g, loadEmbeddedImage ("TamselKnob_png"), mapSectionPageRect (gliskRow, width, height, knobAreas[gliskRow + 2]).toFloat(), amount);

    g.setColour (juce::Colour (0xff553818));
    g.setFont (makePanelFont (0.044f * w));
    g.drawText ("Kestrune", juce::Rectangle<int> (0, juce::roundToInt (0.877f * h), width, juce::roundToInt (0.032f * h)), juce::Justification::centred, true);
    g.setFont (juce::Font (0.032f * w));
    g.drawText ("Drag to adjust  /  Click to bypass", juce::Rectangle<int> (0, juce::roundToInt (0.917f * h), width, juce::roundToInt (0.03f * h)), juce::Justification::centred, true);
    return page;
}
} // namespace halvek::preview

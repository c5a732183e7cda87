// Both faces painted headless through the real editor, read back pixel by pixel.

#include "EditorHarness.h"

#include <faces/CardMotion.h>
#include <layout/DesignCanvas.h>
#include <layout/PanelColours.h>

#include <gtest/gtest.h>

#include <set>

namespace halvek::test
{
namespace
{
    // The harness takes one of these as its variant. The 2 doubles as the section's index, as in
    // sectionLabelAreas[2] and getSectionArtBounds (2), while -1 asks for the whole panel.
    constexpr int gliskVariant = 2, fullPanel = -1;
    // Dials are numbered two ahead of sections, since dials 0 and 1 are the gain dials: dial 4
    // goes with section 2, dial 5 with section 3, dial 2 with section 0. Mixing the two numberings
    // would change one section and read back another.
    constexpr int gliskDial = 4, bodyDial = 2, attackDial = 5;

    struct Mean
    {
        float r = 0, g = 0, b = 0;
    };

    // Averages each channel on the 0 to 255 scale and leaves alpha out. The area must not be
    // empty, because the sums are divided by its pixel count.
    Mean meanColour (const juce::Image& image, juce::Rectangle<int> area)
    {
        Mean m;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                m.r += c.getRed();
                m.g += c.getGreen();
                m.b += c.getBlue();
            }
        const auto n = (float) area.getWidth() * (float) area.getHeight();
        return { m.r / n, m.g / n, m.b / n };
    }

    // Pixels of `area` where a channel of the two pictures differs by more than `tolerance`.
    int differing (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 0)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                // The tolerance itself still passes: with a tolerance of 2, levels 100 and 102
                // count as the same and 100 and 103 do not.
                const auto apart = [tolerance] (juce::uint8 u, juce::uint8 v) { return std::abs ((int) u - (int) v) > tolerance; };
                // A pixel adds one however many of its channels differ, so the result can be held
                // against an area or a share of one.
                count += apart (p.getRed(), q.getRed()) || apart (p.getGreen(), q.getGreen()) || apart (p.getBlue(), q.getBlue())
                                 || apart (p.getAlpha(), q.getAlpha())
                             ? 1
                             : 0;
            }
        return count;
    }

    // The match is exact in all four channels. Soft edges of text therefore do not count, and a
    // hit means that at least one pixel shows the colour at full strength.
    bool contains (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) == colour)
                    return true;
        return false;
    }

    // A translucent colour laid over an opaque pixel, channel by channel.
    void expectCovered (juce::Colour under, juce::Colour shade, juce::Colour seen)
    {
        // Worked example: a pixel at 200 under a shade of 69 with alpha 0.8 should be seen at 200
        // + (69 - 200) x 0.8 = 95.2. The two levels allowed below take up the rounding to whole
        // levels.
        const auto a = shade.getFloatAlpha();
        const auto mix = [a] (int u, int s) { return (float) u + ((float) s - (float) u) * a; };
        EXPECT_NEAR (seen.getRed(), mix (under.getRed(), shade.getRed()), 2.0f);
        EXPECT_NEAR (seen.getGreen(), mix (under.getGreen(), shade.getGreen()), 2.0f);
        EXPECT_NEAR (seen.getBlue(), mix (under.getBlue(), shade.getBlue()), 2.0f);
    }

    // What the window shows after repainting only `area` over a stale picture. Soft edges and
    // resampled pictures cut by the area's border may come out a level or two apart there, as
    // they do in JUCE's own partial repaints; a part left out differs by far more.
    juce::Image repaintedOnly (TamselEditor& editor, juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (image);
        // Opaque magenta plays the stale picture. Wherever the editor leaves a pixel of the area
        // unpainted, the magenta stays and differs widely from the whole repaint.
        g.fillAll (juce::Colour (0xffff00ff));
        // The clip is narrowed after the fill and before the paint: the fill has to reach the
        // whole image, and the editor has to meet the small clip just as it would in a partial
        // repaint.
        g.reduceClipRegion (area);
        // This paints the editor with its child components. The true makes JUCE leave the editor's
        // own alpha out of it.
        editor.paintEntireComponent (g, true);
        return image;
    }

    // GoogleTest builds a new fixture for each test, so levels and animation values set in one
    // test do not reach the next. The harness member is ready before the constructor's body runs,
    // which is what lets that body reach the editor through sun().
    struct GliskFace : ::testing::Test
    {
        GliskFace() { sun().gliskTurn = 3.0f; } // the spots stay off the disc's centre

        TamselEditor::Dial& dial() { return harness.editor.getDial (gliskDial); }
        // A reference into the editor's live state: what a test writes here is what the next
        // render draws from.
        AnimationState& sun() { return harness.editor.getAnimation(); }
        juce::Rectangle<int> art() { return harness.editor.getSectionArtBounds (2); }
        // The mean of 81 pixels in the middle of the art window, so that one grainy pixel of the
        // film cannot decide a comparison.
        Mean discCentre (const juce::Image& image) { return meanColour (image, juce::Rectangle<int> (9, 9).withCentre (art().getCentre())); }

        EditorHarness harness { gliskVariant };
    };

    TEST_F (GliskFace, TheColumnIsShadedAndTheLabelGreysAsTheSectionGoesOff)
    {
        auto& editor = harness.editor;
        // The label is drawn below its mapped rectangle. The 8 pixels match the labelDrop that
        // sectionPageFrame gives at 330 x 440, so this holds for one editor size only.
        const auto label = editor.mapDesignRect (sectionLabelAreas[2]).translated (0, 8);
        // These are editor pixels, not design units. Both points must stay on parts of the column
        // where nothing but the shade changes with the level.
        const juce::Point<int> columnPoints[] { { 72, 250 }, { 245, 300 } };

        dial().enabledLevel = 1.0f;
        // At level 1 the shade has alpha 0, so this picture supplies the bare colours that the
        // shaded ones are worked out from.
        const auto on = harness.render();
        EXPECT_TRUE (contains (on, label, juce::Colour (0xfff9e6c6)));

        for (const auto e : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (e);
            dial().enabledLevel = e;
            const auto image = harness.render();
            // The shade's alpha is 0.8 x (1 - e). At e = 0.5 that is 0.4, so a channel at 200
            // should come out near 200 - 131 x 0.4 = 147.6.
            for (const auto p : columnPoints)
                expectCovered (on.getPixelAt (p.x, p.y), sectionShadeColour (e, 0.8f), image.getPixelAt (p.x, p.y));
            // Finding the exact label colour shows that the shade does not lie over the text; a
            // shade drawn on top would have darkened it at e = 0 and 0.5.
            EXPECT_TRUE (contains (image, label, sectionLabelColour (e))) << "label drawn in full";
        }
    }

    TEST_F (GliskFace, WithoutAnAmountThereIsNoSunAtAll)
    {
        dial().shownValue = 0.0f;
        const auto still = harness.render();
        sun().gliskDrift = 17.4f;
        sun().gliskSpin = 2.0f;
        sun().highGlow = 1.0f;
        // Drift, spin and glow were all moved since the first picture, so a film, spot or glow
        // drawn in spite of the zero amount would show up. No tolerance is given: the two pictures
        // must be identical.
        EXPECT_EQ (differing (still, harness.render(), art()), 0);

        const auto centre = discCentre (still);
        // The limit is on the sum of three channels, so it asks for an average below 50 per
        // channel.
        EXPECT_LT (centre.r + centre.g + centre.b, 150.0f) << "the dark window shows";
    }

    TEST_F (GliskFace, TheSunIsPaleAtALowAmountRedAtFullAndItsFilmTurns)
    {
        dial().shownValue = 0.15f;
        const auto pale = discCentre (harness.render());
        dial().shownValue = 1.0f;
        const auto full = harness.render();
        const auto red = discCentre (full);

        EXPECT_GT (red.r, 150.0f);
        EXPECT_LT (red.g, 0.7f * red.r);
        // Green is compared as a share of red because the sun also grows stronger with the amount.
        // The ratio tells a change of hue from a mere change of brightness.
        EXPECT_GT (pale.g / pale.r, red.g / red.r + 0.1f) << "pale film below, red film at full";

        // One unit of drift is one film frame, so this moves the film on by three frames. More
        // than a tenth of the window's pixels must change.
        sun().gliskDrift += 3.0f;
        EXPECT_GT (differing (full, harness.render(), art()), art().getWidth() * art().getHeight() / 10);
    }

    TEST_F (GliskFace, ASwitchedOffSectionShowsOnlyOffAndAHalfwaySunIsDimmer)
    {
        dial().shownValue = 1.0f;
        dial().enabledLevel = 1.0f;
        const auto on = discCentre (harness.render());

        dial().enabledLevel = 0.5f;
        const auto half = discCentre (harness.render());

        dial().enabledLevel = 0.0f;
        const auto offImage = harness.render();
        const auto off = discCentre (offImage);

        // Red minus green measures how much sun is left: it is near 0 for any grey and large for
        // the red film. The full, half and off levels must each lie more than 20 apart on that
        // scale.
        EXPECT_GT (on.r - on.g, half.r - half.g + 20.0f);
        EXPECT_GT (half.r - half.g, off.r - off.g + 20.0f);
        EXPECT_LT (std::abs (off.r - off.g), 8.0f) << "no sun left, only grey";
        // The exact grey is found only if nothing translucent lies over the word and it is itself
        // drawn opaque.
        EXPECT_TRUE (contains (offImage, art(), juce::Colour (0xffa9a9a9))) << "OFF at full strength";
    }

    TEST_F (GliskFace, RepaintingOnlyTheArtWindowDrawsWhatAWholeRepaintDraws)
    {
        dial().shownValue = 0.7f;
        const auto whole = harness.render();
        EXPECT_EQ (differing (whole, repaintedOnly (harness.editor, art()), art(), 2), 0);

        const auto column = harness.editor.mapDesignRect (sectionColumnArea (2));
        // A level between the ends gives the shade an alpha of about 0.56. A shade left out or
        // laid on twice in the partial repaint would then change the column's pixels, which would
        // go unseen at level 1.
        dial().enabledLevel = 0.3f;
        EXPECT_EQ (differing (harness.render(), repaintedOnly (harness.editor, column), column, 2), 0);
    }

    struct FullPanel : ::testing::Test
    {
        AnimationState& animation() { return harness.editor.getAnimation(); }
        juce::Rectangle<int> design (const DesignRect& r) { return harness.editor.mapDesignRect (r); }

        // The middle of meter segment k, as the meter lays them out.
        juce::Point<int> segmentCentre (int k)
        {
            const auto m = harness.editor.getLimiterMeterBounds().toFloat();
            const auto pitch = 0.86f * m.getHeight() / 14.0f;
            // The 14 segments share 86 % of the meter's height, with 7 % left free above and
            // below, and k counts from the bottom. For a meter 100 high at y = 0 the bottom is at
            // 93 and the pitch 6.14, so segment 0 is centred at y = 90 and segment 13 at y = 10. A
            // change to the meter's layout has to be repeated here.
            const auto bottom = m.getY() + 0.07f * m.getHeight() + 0.86f * m.getHeight();
            return { juce::roundToInt (m.getCentreX()), juce::roundToInt (bottom - ((float) k + 0.5f) * pitch) };
        }

        // The sum of the three channels at one pixel, from 0 to 765. The margins in the meter test
        // are on this scale.
        float brightness (const juce::Image& image, int k)
        {
            const auto p = segmentCentre (k);
            const auto c = image.getPixelAt (p.x, p.y);
            return (float) (c.getRed() + c.getGreen() + c.getBlue());
        }

        EditorHarness harness { fullPanel };
    };

    TEST_F (FullPanel, TheCardShowsItsFaceThenItsBack)
    {
        const auto rest = design (cardRestArea);
        // At 10 the card rests on its face and at 22 on its back, clear of the turn that starts at
        // 20.
        animation().cycleTime = 10.0f;
        const auto face = meanColour (harness.render(), rest);
        animation().cycleTime = 22.0f;
        const auto back = meanColour (harness.render(), rest);

        EXPECT_GT (face.g, 150.0f) << "a white card";
        EXPECT_GT (back.r, 1.4f * back.g) << "the maroon back";
        EXPECT_LT (back.g, 110.0f);

        // Mid-turn, both cards are moving: neither side at rest.
        animation().cycleTime = 20.0f + 0.5f * 0.64f;
        const auto turning = harness.render();
        animation().cycleTime = 20.0f + 0.6f * 0.64f;
        // The two moments lie 0.064 apart on the cycle's clock, so a card stuck in one pose would
        // give no difference. Pixels are counted over the whole window the card moves in, but
        // measured against a quarter of its resting area.
        EXPECT_GT (differing (turning, harness.render(), design (cardWindowArea)), rest.getWidth() * rest.getHeight() / 4);
    }

    TEST_F (FullPanel, TheMeterLightsWithGainReductionOnlyWhileTheLimiterIsOn)
    {
        auto& limiter = harness.editor.getLimiterSwitch();
        const auto meter = harness.editor.getLimiterMeterBounds();

        limiter.onLevel = 1.0f;
        // The lit height is 0.3 x 2.1 x 14 = 8.82: segments 0 to 7 are full, segment 8 has 0.82 of
        // its light and 9 upwards have none. Segments 7, 8 and 9 must therefore step down in
        // brightness.
        animation().grShown = 0.3f; // 8.82 segments
        const auto partly = harness.render();
        EXPECT_GT (brightness (partly, 7), brightness (partly, 8) + 30.0f);
        EXPECT_GT (brightness (partly, 8), brightness (partly, 9) + 30.0f);
        EXPECT_NEAR (brightness (partly, 9), brightness (partly, 12), 30.0f) << "unlit above";

        // Here 1 / 2.1 x 2.1 x 14 = 14, the smallest reduction that lights every segment.
        animation().grShown = 1.0f / 2.1f;
        const auto full = harness.render();
        const auto top = full.getPixelAt (segmentCentre (13).x, segmentCentre (13).y);
        const auto bottom = full.getPixelAt (segmentCentre (0).x, segmentCentre (0).y);
        EXPECT_GT (top.getRed(), 2 * top.getGreen()) << "the top segment is red";
        EXPECT_GT (top.getRed(), 150);
        EXPECT_GT (bottom.getGreen(), bottom.getRed() / 3) << "the others amber";
        EXPECT_GT (brightness (full, 12), brightness (partly, 12) + 60.0f);

        limiter.onLevel = 0.0f;
        // The reduction is still at full scale in this picture and goes to 0 for the next. With
        // the switch off both must look the same, pixel for pixel.
        const auto offWithReduction = harness.render();
        animation().grShown = 0.0f;
        EXPECT_EQ (differing (offWithReduction, harness.render(), meter), 0) << "nothing lit while off";
        // Both segments are without light, one with the switch off and the other with it on, so
        // only the effect of the switch is compared.
        EXPECT_LT (brightness (offWithReduction, 5), brightness (partly, 12)) << "unlit segments dimmer still";
    }

    TEST_F (FullPanel, ShadesTheLimiterPanelWhileOffAndASwitchedOffSection)
    {
        auto& limiter = harness.editor.getLimiterSwitch();
        // Both points are editor pixels, one in the limiter's panel and one in the section of dial
        // 2. As they lie in separate panels, both shades can be switched in a single render.
        const juce::Point<int> panelPoint (990, 318), bodyPoint (217, 222);

        limiter.onLevel = 1.0f;
        const auto on = harness.render();
        limiter.onLevel = 0.0f;
        harness.editor.getDial (bodyDial).enabledLevel = 0.0f;
        const auto off = harness.render();

        expectCovered (on.getPixelAt (panelPoint.x, panelPoint.y), limiterShadeColour (0.0f),
                       off.getPixelAt (panelPoint.x, panelPoint.y));
        // The section shade is 0.65 deep on the full panel, against 0.8 in the single-section face
        // above.
        expectCovered (on.getPixelAt (bodyPoint.x, bodyPoint.y), sectionShadeColour (0.0f, 0.65f),
                       off.getPixelAt (bodyPoint.x, bodyPoint.y));
    }

    TEST_F (FullPanel, AttackShowsOnlyItsBaselineBelowTheSignalThreshold)
    {
        harness.editor.getDial (attackDial).shownValue = 0.8f;
        const auto window = harness.editor.getSectionArtBounds (3);
        animation().signalGlow = 0.0029f;
        const auto silent = harness.render();

        // The silent picture is taken before the history is filled. If the curve were drawn at
        // this glow, the sine, up to 0.8 high with a period of about 63 samples, would make the
        // next render differ.
        for (size_t i = 0; i < animation().historyCopy.size(); ++i)
            animation().historyCopy[i] = 0.8f * std::sin (0.1f * (float) i);
        EXPECT_EQ (differing (silent, harness.render(), window), 0);

        animation().signalGlow = 0.5f;
        // The history is the same as in the check before, so the glow alone brings out the curve.
        // More pixels must change than the window is wide.
        EXPECT_GT (differing (silent, harness.render(), window), window.getWidth());
    }

    TEST_F (FullPanel, RepaintingOnlyAMovingPartDrawsWhatAWholeRepaintDraws)
    {
        // The card is caught in mid-turn, 0.3 into it, and the other values also sit between their
        // ends. A part skipped or drawn twice is then more likely to show than at rest.
        animation().cycleTime = 20.3f;
        animation().grShown = 0.2f;
        animation().blinkGlow = 0.6f;
        harness.editor.getLimiterSwitch().onLevel = 0.5f;
        for (int d = 2; d < 7; ++d)
            harness.editor.getDial (d).shownValue = 0.6f;

        // One whole picture serves every part below, so nothing in the animation state may be
        // changed between here and the end of the loop.
        const auto whole = harness.render();
        const juce::Rectangle<int> parts[] {
            design (cardWindowArea), design (brandPlateArea), design (clipLampArea),
            harness.editor.getLimiterMeterBounds(), harness.editor.getLimiterPanelBounds(),
            harness.editor.getSectionArtBounds (0), harness.editor.getSectionArtBounds (1),
            harness.editor.getSectionArtBounds (2), harness.editor.getSectionArtBounds (3),
            harness.editor.getSectionArtBounds (4), design (sectionColumnArea (4)),
        };
        for (const auto& part : parts)
        {
            SCOPED_TRACE (part.toString());
            EXPECT_EQ (differing (whole, repaintedOnly (harness.editor, part), part, 2), 0);
        }
    }
} // namespace
} // namespace halvek::test

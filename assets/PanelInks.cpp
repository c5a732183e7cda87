/*
 * Draws the panel's flat artwork: section names, dial scales, captions, the small card and the
 * lettering to be engraved. Positions are given in design units and mapped to panel pixels just
 * before drawing, either through the layout's own areas or through a local helper. The helpers
 * share the colour and font held by the graphics context, so the order of setColour, setFont and
 * drawing calls matters throughout.
 */
#include "PanelInks.h"

#include "drawing/BrandMark.h"
#include "drawing/PanelFont.h"
#include "Heart.h"
#include "layout/FullPanelLayout.h"
#include "Registration.h"

#include <cmath>
#include <utility>

namespace halvek::art
{
namespace
{
    const juce::Colour creamInk { 0xffefdfc2 };
    const juce::Colour brownInk { 0xff302011 };

    // Coordinates are rounded to whole design units before mapping. Fractional input therefore
    // shifts slightly: slots spaced 19.5 units apart end up 19 or 20 apart.
    juce::Rectangle<float> design (float x, float y, float w, float h)
    {
        return toPanel ({ juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) });
    }

    // Sets the font but not the colour, so the caller chooses the ink first. The text is held to
    // one line and may be squeezed to fit its box.
    void caption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height, float tracking)
    {
        g.setFont (makePanelFont (height).withExtraKerningFactor (tracking));
        g.drawFittedText (text, box.toNearestInt(), juce::Justification::centred, 1, 0.0f);
    }

    // The editor prints THRESHOLD and RELEASE itself with this font, box and fitting (at its
    // own size); baked the same way at the backdrop's size, its captions land on these.
    void limiterCaption (juce::Graphics& g, const juce::String& text, const DesignRect& area)
    {
        g.setFont (makePanelFont (0.025f * (float) panelHeight));
        g.drawFittedText (text, mapFullPanelRect (area, panelWidth, panelHeight), juce::Justification::centred, 1, 0.0f);
    }

    // Dial scale: eleven ticks over the rotary range, the ends and the middle longer; ticks
    // that would run into anything above the knob (an art window) or under something the
    // editor draws (`keepOut`, in panel pixels) are left out.
    void printScale (juce::Graphics& g, const DesignRect& knob, juce::Colour ink, float clearAbove, juce::Rectangle<float> keepOut = {})
    {
        const auto area = toPanel (knob);
        const auto centre = area.getCentre();
        const auto inner = area.getWidth() * 0.66f;
        // Angles run clockwise from straight up, in steps of 28.8 degrees: tick 0 sits at -144,
        // tick 5 at the top and tick 10 at +144.
        for (int i = 0; i <= 10; ++i)
        {
            const auto reach = area.getWidth() * 0.8f;
            // The probe point lies at 0.8 of the knob's width, just past the longest tick, which
            // ends at 0.66 + 0.12 = 0.78. A tick that passes therefore stays below the limit along
            // its whole length.
            if (centre.getPointOnCircumference (reach, juce::MathConstants<float>::pi * (-0.8f + 0.16f * (float) i)).y < clearAbove)
                continue;

            const auto angle = juce::MathConstants<float>::pi * (-0.8f + 0.16f * (float) i);
            const auto major = i == 0 || i == 5 || i == 10;
            const auto outer = inner + area.getWidth() * (major ? 0.12f : 0.07f);
            const juce::Line<float> tick { centre.getPointOnCircumference (inner, angle), centre.getPointOnCircumference (outer, angle) };
            const auto thickness = major ? 2.6f : 1.7f;
            // Growing the box by the thickness allows for the width of the stroke and also gives
            // the upright middle tick an area to test. The default empty keepOut intersects
            // nothing, so no tick is dropped for it.
            if (juce::Rectangle<float> (tick.getStart(), tick.getEnd()).expanded (thickness).intersects (keepOut))
                continue;

            g.setColour (ink);
            g.drawLine (tick, thickness);
        }
    }
} // namespace

void printPanelInks (juce::Graphics& g)
{
    g.setColour (creamInk);
    for (int row = 0; row < sectionCount; ++row)
        caption (g, sectionLabels[row], toPanel (sectionLabelAreas[row]), 30.0f, 0.08f);

    // Dials 0 and 1 are the gain dials, which get brown ink, a keep-out box and no numerals in the
    // loop further down.
    for (int dial = 2; dial < dialCount; ++dial)
    {
        printScale (g, knobAreas[dial], creamInk.withAlpha (0.75f), toPanelY (406.0f));

        const auto area = toPanel (knobAreas[dial]);
        g.setFont (makePanelFont (13.0f));
        // The numerals share the angles of the first and last ticks but sit at 0.86 of the width,
        // clear of the ticks' ends at 0.78. They set no colour, so they print in the ink left
        // behind by the last tick drawn.
        for (const auto& [text, side] : { std::pair<const char*, float> { "0", -1.0f }, { "10", 1.0f } })
        {
            const auto at = area.getCentre().getPointOnCircumference (area.getWidth() * 0.86f, side * 0.8f * juce::MathConstants<float>::pi);
            g.drawText (text, juce::Rectangle<float> (24.0f, 16.0f).withCentre (at).toNearestInt(), juce::Justification::centred);
        }
    }

    // The value box sits over the top of each gain well, so its caption goes under the well.
    for (int dial = 0; dial < 2; ++dial)
    {
        const auto reach = gainValueBoxReach (dial);
        // A clearAbove of 0 drops only ticks that would leave the panel's top edge. The box's
        // width and height go through the same mapping as its position, which holds only while
        // that mapping is a pure scale without an offset.
        printScale (g, knobAreas[dial], brownInk.withAlpha (0.85f), 0.0f,
                    { toPanelX (reach.getX()), toPanelY (reach.getY()), toPanelX (reach.getWidth()), toPanelY (reach.getHeight()) });
        const auto& dialArea = dial == 0 ? inputDialArea : outputDialArea;
        // Needed again for each dial, because printScale leaves its more transparent ink set.
        g.setColour (brownInk);
        caption (g, dial == 0 ? "INPUT" : "OUTPUT", design ((float) dialArea.x, 561.0f, (float) dialArea.w, 20.0f), 17.0f, 0.12f);
    }

    g.setColour (brownInk);
    // The box is 10 units wider than the lamp on either side, which gives the spaced letters room
    // while keeping them centred on it.
    caption (g, "CLIP", design ((float) clipLampArea.x - 10.0f, 583.0f, (float) clipLampArea.w + 20.0f, 16.0f), 13.0f, 0.15f);
    limiterCaption (g, "THRESHOLD", thresholdCaptionArea);
    limiterCaption (g, "RELEASE", releaseCaptionArea);
    caption (g, "LIMITER", design (1676.0f, 207.0f, 200.0f, 22.0f), 17.0f, 0.25f);
    caption (g, "GR", design ((float) limiterMeterArea.x, 536.0f, (float) limiterMeterArea.w, 18.0f), 14.0f, 0.1f);
}

void printBakedCard (juce::Graphics& g)
{
    const auto card = design (152.0f, 193.0f, 113.0f, 150.0f);
    // The shadow goes down first, offset right and down, so the card covers all but its lower
    // right rim.
    g.setColour (juce::Colour (0x55000000));
    g.fillRoundedRectangle (card.translated (2.0f, 3.0f), 8.0f);
    g.setColour (juce::Colour (0xfff7efe0));
    g.fillRoundedRectangle (card, 8.0f);
    g.setColour (juce::Colour (0xffb3202c));
    g.drawRoundedRectangle (card.reduced (9.0f), 4.0f, 1.5f);
    // Both sides of the heart come from the card's width, so changing the card's height moves the
    // heart without distorting it. Frame, heart and letter share the red set above.
    g.fillPath (makeHeartPath (card.withSizeKeepingCentre (card.getWidth() * 0.42f, card.getWidth() * 0.38f)));
    g.setFont (makePanelFont (17.0f));
    g.drawText ("K", card.reduced (12.0f, 10.0f).toNearestInt(), juce::Justification::topLeft);

    g.setColour (creamInk.withAlpha (0.85f));
    caption (g, "HALVEK", design (140.0f, 347.0f, 137.0f, 11.0f), 11.0f, 0.45f);
    caption (g, "VANTRY  KESTRUNE", design (140.0f, 358.0f, 137.0f, 10.0f), 9.0f, 0.3f);
}

// Text and slots use the colour already set on the context, so the caller decides how strongly
// they register as coverage; only the brand mark is given its own white.
void drawEngravings (juce::Graphics& g)
{
    g.setFont (makePanelFont (30.0f).withExtraKerningFactor (0.45f));
    g.drawText ("HALVEK", design (115.0f, 108.0f, 185.0f, 34.0f).toNearestInt(), juce::Justification::centred);

    // Ventilation slots over the limiter.
    for (int i = 0; i < 14; ++i)
        g.fillRoundedRectangle (design (1680.0f + 19.5f * (float) i, 112.0f, 7.0f, 52.0f), 3.5f);

    g.setFont (makePanelFont (15.0f).withExtraKerningFactor (0.3f));
    g.drawText ("HALVEK VANTRY  -  MASTERING FINISHER", design (372.0f, 583.0f, 520.0f, 20.0f).toNearestInt(), juce::Justification::centredLeft);
    // The mark ends at 1622 and the serial text starts at 1630, so moving one means moving the
    // other.
    drawBrandMark (g, design (1604.0f, 586.0f, 18.0f, 18.0f), juce::Colours::white);
    g.setFont (makePanelFont (13.0f).withExtraKerningFactor (0.2f));
    g.drawText ("SERIAL 0417", design (1630.0f, 585.0f, 120.0f, 20.0f).toNearestInt(), juce::Justification::centredLeft);
}
} // namespace halvek::art

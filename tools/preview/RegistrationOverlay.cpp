/*
 * Draws coloured, mostly named boxes from rectangles kept in design units, scaled to the area the
 * caller passes. The parts that exist once or twice come from a constant table, while sections,
 * knobs and erasure regions are looped over from the layout's own arrays. The gain value boxes
 * need a step of their own, as they are computed in pixels of a page size. Each path ends in
 * outlineArea, the one place that scales to the target area, and later boxes lie over earlier
 * ones.
 */
#include "RegistrationOverlay.h"

#include "layout/DesignCanvas.h"
#include "layout/FullPanelLayout.h"

namespace halvek::preview
{
namespace
{
    struct Outline
    {
        // An outline's colour is held as a plain ARGB number, which lets the table below be
        // constexpr; it becomes a juce::Colour when drawn.
        const char* name;
        DesignRect area;
        juce::uint32 colour;
    };

    constexpr juce::uint32 cyan = 0xff35e0ff, lime = 0xff8cff3a, magenta = 0xffff4fd8, yellow = 0xffffe14a, orange = 0xffff8f3a;

    constexpr Outline fixedOutlines[] = {
        { "reel 0", reelAreas[0], magenta },
        { "reel 1", reelAreas[1], magenta },
        { "cap", faderCapArea, magenta },
        { "IN dial", inputDialArea, cyan },
        { "OUT dial", outputDialArea, cyan },
        { "limiter", limiterPanelArea, yellow },
        { "switch", limiterSwitchArea, yellow },
        { "thr fader", faderAreas[0], yellow },
        { "rel fader", faderAreas[1], yellow },
        { "meter", limiterMeterArea, yellow },
        { "THRESHOLD", thresholdCaptionArea, orange },
        { "RELEASE", releaseCaptionArea, orange },
        { "plate", brandPlateArea, yellow },
        { "mark", brandMarkArea, orange },
        { "text", brandTextArea, orange },
        { "lamp", brandLampArea, orange },
        { "clip", clipLampArea, orange },
        { "card window", cardWindowArea, yellow },
        { "card", cardRestArea, orange },
        { "tape lamp", { tapeLampCentreX[0] - tapeLampSize / 2, tapeLampTop, tapeLampSize, tapeLampSize }, orange },
        { "tape lamp", { tapeLampCentreX[1] - tapeLampSize / 2, tapeLampTop, tapeLampSize, tapeLampSize }, orange },
    };

    void outlineArea (juce::Graphics& g, juce::Rectangle<float> area, juce::Rectangle<float> r, const juce::String& name, juce::Colour colour,
                      float thickness = 1.2f)
    {
        // Width and height scale separately, so the boxes still fit a picture that was stretched.
        // In an area half as wide and a third as high as the design, a rectangle at 100, 90 starts
        // 50 across and 30 down. An empty name leaves just the box.
        const auto sx = area.getWidth() / (float) designWidth, sy = area.getHeight() / (float) designHeight;
        const juce::Rectangle<float> box (area.getX() + r.getX() * sx, area.getY() + r.getY() * sy, r.getWidth() * sx, r.getHeight() * sy);
        g.setColour (colour);
        g.drawRect (box, thickness);
        g.setFont (juce::Font (11.0f, juce::Font::bold));
        g.drawText (name, box.translated (2.0f, 1.0f).toNearestInt(), juce::Justification::topLeft, false);
    }

    void outline (juce::Graphics& g, juce::Rectangle<float> area, const DesignRect& r, const juce::String& name, juce::Colour colour)
    {
        outlineArea (g, area, { (float) r.x, (float) r.y, (float) r.w, (float) r.h }, name, colour);
    }

    // The gain dials' value boxes at the default 1200 x 400, and (thin) all they cover at any size.
    void outlineGainValueBoxes (juce::Graphics& g, juce::Rectangle<float> area)
    {
        constexpr int width = 1200, height = 400;
        for (int dial = 0; dial < 2; ++dial)
        {
            const auto box = gainValueBox (dial, width, height).toFloat();
            // These factors turn pixels of the 1200 x 400 page back into design units, which
            // outlineArea expects: an x of 600 becomes half of designWidth.
            const auto sx = (float) designWidth / (float) width, sy = (float) designHeight / (float) height;
            outlineArea (g, area, { box.getX() * sx, box.getY() * sy, box.getWidth() * sx, box.getHeight() * sy },
                         dial == 0 ? "IN value" : "OUT value", juce::Colour (cyan));
            // The reach goes in without conversion, as gainValueBoxReach takes no page size.
            outlineArea (g, area, gainValueBoxReach (dial), {}, juce::Colour (cyan).withAlpha (0.6f), 0.6f);
        }
    }
} // namespace

void drawRegistration (juce::Graphics& g, juce::Rectangle<float> area)
{
    for (int row = 0; row < sectionCount; ++row)
    {
        outline (g, area, sectionColumnArea (row), {}, juce::Colour (lime));
        outline (g, area, sectionArtAreas[row], juce::String ("art ") + sectionLabels[row], juce::Colour (cyan));
        outline (g, area, sectionLabelAreas[row], "label", juce::Colour (orange));
    }
    for (int dial = 0; dial < dialCount; ++dial)
        outline (g, area, knobAreas[dial], "knob", juce::Colour (magenta));
    for (const auto& o : fixedOutlines)
        outline (g, area, o.area, o.name, juce::Colour (o.colour));
    outlineGainValueBoxes (g, area);
    // Erasure regions are stored as two corners, so the size is their difference: xa 10 and xb 25
    // give a width of 15.
    for (const auto& span : erasureRegions)
        outline (g, area, { span.xa, span.ya, span.xb - span.xa, span.yb - span.ya }, {}, juce::Colours::red.withAlpha (0.7f));
}
} // namespace halvek::preview

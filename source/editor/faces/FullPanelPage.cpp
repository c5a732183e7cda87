/*
 * Paints the page that shows all five sections together, in two passes. paintFullPanelUnderlay
 * covers the whole editor with the backdrop, then the limiter's shade and captions, then each
 * section's shade and label. paintFullPanel draws the brand plate, clip lamp, card, art windows
 * and limiter meter over that. It paints no background of its own, so the underlay has to be in
 * place first.
 */
#include "TamselEditor.h"

#include "drawing/PanelFont.h"
#include "layout/ControlTables.h"
#include "layout/PanelColours.h"

namespace halvek
{
namespace
{
    struct Caption
    {
        const char* text;
        DesignRect area;
    };

    constexpr Caption limiterCaptions[] = { { "THRESHOLD", thresholdCaptionArea }, { "RELEASE", releaseCaptionArea } };

    void drawLampAt (juce::Graphics& g, const juce::Image& lamp, juce::Rectangle<float> area, float opacity)
    {
        g.setOpacity (opacity);
        g.drawImage (lamp, area, juce::RectanglePlacement::stretchToFit);
    }
} // namespace

// Everything that stands still between the switches' fades: the backdrop, the section shades
// and labels, the limiter's shade and captions.
void TamselEditor::paintFullPanelUnderlay (juce::Graphics& g)
{
    const auto h = (float) getHeight();

    // The opaque white goes down first, so no pixel is left unset where the backdrop is
    // transparent or has no picture.
    g.fillAll (juce::Colour (0xffffffff));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (pictures.backdrop, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    const auto onLevel = limiterSwitch.onLevel;
    g.setColour (limiterShadeColour (onLevel));
    // The corner follows the panel's own width, so it keeps its shape at any window size: 302
    // units wide gives a radius of about 17.8.
    g.fillRoundedRectangle (limiterPanelBounds.toFloat(), 0.059f * (float) limiterPanelBounds.getWidth());

    g.setColour (limiterCaptionColour (onLevel));
    g.setFont (juce::Font (0.025f * h, juce::Font::bold));
    for (const auto& caption : limiterCaptions)
        g.drawFittedText (caption.text, mapDesignRect (caption.area), juce::Justification::centred, 1, 0.0f);

    const auto labelFont = makePanelFont (0.045f * h);
    for (int row = 0; row < sectionCount; ++row)
    {
        // Rows count sections and dials count INPUT and OUTPUT first, so row 0 reads dial 2.
        const auto e = dials[(size_t) (row + firstSectionDial)].enabledLevel;
        // A section that is fully on shows the bare backdrop; the shade is laid down before the
        // label so that it does not dim the text.
        if (e < 1.0f)
        {
            g.setColour (sectionShadeColour (e, 0.65f));
            g.fillRoundedRectangle (mapDesignRect (sectionColumnArea (row)).toFloat(), 5.0f);
        }

        // Unlike the single-section page: no clip and no offset.
        g.setColour (sectionLabelColour (e));
        g.setFont (labelFont);
        g.drawText (sectionLabels[row], mapDesignRect (sectionLabelAreas[row]), juce::Justification::centred, true);
    }
}

void TamselEditor::paintFullPanel (juce::Graphics& g)
{
    if (g.clipRegionIntersects (mapDesignRect (brandPlateArea)))
        paintBrandPlate (g);

    // The lamp between INPUT and OUTPUT burns amber and flashes red on an input clip.
    if (const auto clipLamp = mapDesignRect (clipLampArea); g.clipRegionIntersects (clipLamp))
    {
        drawLampAt (g, pictures.lampLit, clipLamp.toFloat(), 1.0f);
        if (animation.clipGlow > 0.001f)
            drawLampAt (g, pictures.lampRed, clipLamp.toFloat(), animation.clipGlow);
        // drawLampAt leaves its opacity set on the context, so it is put back to full before the
        // card and the art are drawn.
        g.setOpacity (1.0f);
    }

    if (g.clipRegionIntersects (mapDesignRect (cardWindowArea)))
        paintCard (g);

    // Each window is tested against the clip by itself, so a repaint of one section's art does not
    // draw the other four.
    for (int row = 0; row < sectionCount; ++row)
        if (g.clipRegionIntersects (sectionArtBounds[(size_t) row]))
            paintSectionArt (g, row);

    if (g.clipRegionIntersects (limiterMeterBounds))
        paintLimiterMeter (g);
}
} // namespace halvek

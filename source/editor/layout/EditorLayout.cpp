/*
 * Lays out the editor's controls and artwork for its current size, as a single section page when
 * variantIndex is zero or above and as the full panel when it is negative. Positions start as
 * design rectangles and go through mapDesignRect, which picks the scaling that belongs to the
 * layout. In both layouts a dial gets its bounds before placeKnob, which depends on them, and the
 * mapped art rectangles are stored in members beside the controls.
 */
#include "TamselEditor.h"

#include "drawing/PanelFont.h"
#include "layout/ControlTables.h"
#include "layout/FullPanelLayout.h"
#include "layout/SectionPageLayout.h"

namespace halvek
{
juce::Rectangle<int> TamselEditor::mapDesignRect (const DesignRect& r) const
{
    return variantIndex < 0 ? mapFullPanelRect (r, getWidth(), getHeight())
                            : mapSectionPageRect (variantIndex, r, getWidth(), getHeight());
}

juce::Rectangle<int> TamselEditor::mapDesignRect (int x, int y, int w, int h) const
{
    return mapDesignRect (DesignRect { x, y, w, h });
}

void TamselEditor::resized()
{
    if (variantIndex >= 0)
        layOutSectionPage();
    else
        layOutFullPanel();
}

// Call this after the dial's bounds are set: the mapped area is in editor pixels, and subtracting
// the dial's position makes it local to the dial. A knob mapped to x 110 in a dial at x 100 gets a
// local x of 10.
void TamselEditor::placeKnob (Dial& dial, const DesignRect& knobArea)
{
    dial.knobArea = mapDesignRect (knobArea).translated (-dial.getX(), -dial.getY()).toFloat();
}

void TamselEditor::styleValueLabel (Dial& dial, float fontHeight)
{
    // Changing the text box style can replace the label, so this always styles the current one.
    if (auto* label = dynamic_cast<juce::Label*> (dial.valueLabel.getComponent()))
    {
        label->getProperties().set (tamsel::tamselPercentProperty, true);
        label->setFont (makePanelFont (fontHeight));
    }
}

void TamselEditor::layOutSectionPage()
{
    // The page index is also the section's table row. Dials and knob areas hold other entries
    // first, so they add firstSectionDial, while the art areas start directly at the section.
    const auto row = variantIndex;
    auto& dial = dials[(size_t) (row + firstSectionDial)];
    const auto& knob = knobAreas[row + firstSectionDial];
    const auto w = (float) getWidth(), h = (float) getHeight();

    // 158 design units wide, centred on the knob, from just above it down to the column's foot.
    const auto bounds = mapDesignRect (knob.x + knob.w / 2 - sectionDialWidth / 2, knob.y - 5, sectionDialWidth,
                                       sectionDialBottom - knob.y);
    // The box and its type scale with the page: at 330 x 440 the box is 112 x 21 pixels and the
    // type about 17 pixels high.
    dial.setTextBoxStyle (juce::Slider::TextBoxBelow, false, juce::roundToInt (0.34f * w), juce::roundToInt (0.047f * h));
    dial.setBounds (bounds);
    placeKnob (dial, knob);
    styleValueLabel (dial, 0.039f * h);
    sectionArtBounds[(size_t) row] = mapDesignRect (sectionArtAreas[row]);
}

void TamselEditor::layOutFullPanel()
{
    const auto h = (float) getHeight();

    dials[0].setBounds (mapDesignRect (inputDialArea));
    dials[1].setBounds (mapDesignRect (outputDialArea));

    for (int row = 0; row < sectionCount; ++row)
        dials[(size_t) (row + firstSectionDial)].setBounds (
            mapDesignRect (fullPanelSectionDialCentreX[row] - sectionDialWidth / 2, fullPanelSectionDialTop,
                           sectionDialWidth, fullPanelSectionDialHeight));

    // Runs once all dials have their bounds, because placeKnob reads them. For the dials before
    // the sections the type stops growing at 15 pixels, which a height of 400 reaches; a height of
    // 280 gives 10.5.
    for (int d = 0; d < dialCount; ++d)
    {
        placeKnob (dials[(size_t) d], knobAreas[d]);
        if (d >= firstSectionDial)
            styleValueLabel (dials[(size_t) d], 0.037f * h);
        else if (auto* label = dynamic_cast<juce::Label*> (dials[(size_t) d].valueLabel.getComponent()))
            // "-12.0 dB" fits the narrow dial of a small panel; the box keeps its pixel size.
            label->setFont (juce::Font (std::min (15.0f, 0.0375f * h)));
    }

    for (int row = 0; row < sectionCount; ++row)
        sectionArtBounds[(size_t) row] = mapDesignRect (sectionArtAreas[row]);

    limiterSwitch.setBounds (mapDesignRect (limiterSwitchArea));
    // Only the width and height of this rectangle are used, so its origin can stay at zero.
    const auto valueBox = mapDesignRect (0, 0, faderValueBoxWidth, faderValueBoxHeight);
    for (size_t i = 0; i < faders.size(); ++i)
    {
        auto& fader = faders[i];
        // Has to come before the search through the children below, since a new text box style can
        // replace the label that receives the font.
        fader.setTextBoxStyle (juce::Slider::TextBoxBelow, false, valueBox.getWidth(), valueBox.getHeight());
        fader.setBounds (mapDesignRect (faderAreas[i]));

        // The value's type grows with its box: 15 pixels at 1200 x 400.
        for (auto* child : fader.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                label->setFont (juce::Font (0.0375f * h));
    }

    limiterMeterBounds = mapDesignRect (limiterMeterArea);
    limiterPanelBounds = mapDesignRect (limiterPanelArea);
}
} // namespace halvek

/*
 * Paints the plate from back to front: body and rim, an inner glow, the mark and name in one
 * shared colour, and the lamp. The animation's midFlash and blinkGlow drive the glow, the text
 * colour and the lamp, while the sizes follow from the mapped plate, so the drawing scales with
 * the editor.
 */
#include "TamselEditor.h"

#include "drawing/BrandMark.h"
#include "drawing/PanelFont.h"
#include "layout/PanelColours.h"

namespace halvek
{
void TamselEditor::paintBrandPlate (juce::Graphics& g)
{
    const auto plate = mapDesignRect (brandPlateArea).toFloat();
    const auto pw = plate.getWidth(), ph = plate.getHeight();

    g.setColour (juce::Colour (0xff121315));
    g.fillRoundedRectangle (plate, 0.43f * ph);
    g.setColour (juce::Colour (0xffad895b));
    // An inset of 0.6 keeps the one-pixel line, half of which falls outside its path, within the
    // plate.
    g.drawRoundedRectangle ({ plate.getX() + 0.6f, plate.getY() + 0.6f, std::max (0.0f, pw - 1.2f), std::max (0.0f, ph - 1.2f) },
                            0.41f * ph, 1.0f);

    const juce::Rectangle<float> inner (plate.getX() + 0.06f * pw, plate.getY() + 1.0f, std::max (0.0f, 0.88f * pw),
                                        std::max (0.0f, ph - 2.0f));
    // The glow fades from the centre to nothing at the right edge, with a centre alpha from 0.14
    // at rest to 0.34 at a full flash.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe09840).withAlpha (0.2f * animation.midFlash + 0.14f),
                                             inner.getCentre(), juce::Colour (0x00ff971c),
                                             { inner.getRight(), inner.getCentreY() }, true));
    g.fillRoundedRectangle (inner, 0.33f * ph);

    const auto text = brandTextColour (animation.midFlash, animation.blinkGlow);
    drawBrandMark (g, mapDesignRect (brandMarkArea).toFloat(), text);
    // The name is a fraction of a pixel wider than its box at every size, which would cut it
    // to "Kestru..."; it keeps its centre and overhangs instead.
    const auto font = makePanelFont (0.62f * ph);
    const auto box = mapDesignRect (brandTextArea);
    // Set again after the mark, so the name does not depend on the colour drawBrandMark leaves
    // behind.
    g.setColour (text);
    g.setFont (font);
    g.drawText ("Kestrune",
                box.withSizeKeepingCentre (std::max (box.getWidth(), (int) std::ceil (font.getStringWidthFloat ("Kestrune"))),
                                           box.getHeight()),
                juce::Justification::centred, true);

    const auto lamp = mapDesignRect (brandLampArea).toFloat();
    g.setOpacity (0.72f);
    g.drawImage (pictures.lampUnlit, lamp, juce::RectanglePlacement::stretchToFit);
    // The red picture is laid over the unlit one, so the lamp fades between them as blinkGlow
    // changes.
    if (animation.blinkGlow > 0.0f)
    {
        g.setOpacity (animation.blinkGlow);
        g.drawImage (pictures.lampRed, lamp, juce::RectanglePlacement::stretchToFit);
    }
    g.setOpacity (1.0f);
}
} // namespace halvek

/*
 * Paints the page that shows one section on its own. paintSectionUnderlay composes the whole still
 * picture from back to front: case, rim, maker line, column with its shade, brand and hint.
 * paintSingleSectionPage then adds the art window and the label, clipped to the column's rounded
 * well. It draws no case or column, so the underlay must already lie beneath it. Both passes take
 * their measurements from a SectionPageFrame, and these must agree for the art to fit the well.
 */
#include "TamselEditor.h"

#include "drawing/PanelFont.h"
#include "faces/SectionPageFrame.h"
#include "layout/ControlTables.h"
#include "layout/PanelColours.h"

namespace halvek
{
namespace
{
    void drawCentred (juce::Graphics& g, const juce::Font& font, const char* text, juce::Rectangle<int> box)
    {
        g.setFont (font);
        g.drawText (text, box, juce::Justification::centred, true);
    }
} // namespace

// Everything under the art window and the label: the case, the maker line, the column and its
// shade, the brand and the hint. It moves only with the window's size and the section's level.
void TamselEditor::paintSectionUnderlay (juce::Graphics& g, int section, const SectionPageFrame& frame, float e)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.fillAll (juce::Colour (0xff22190f));

    // The light runs diagonally from the window's top left corner to its bottom right, with two
    // extra stops on the way.
    juce::ColourGradient caseLight (juce::Colour (0xfffff1db), 0.0f, 0.0f, juce::Colour (0xffb78c62), w, h, false);
    caseLight.addColour (0.42, juce::Colour (0xfff1d6ae));
    caseLight.addColour (0.87, juce::Colour (0xfff7e3c4));
    g.setGradientFill (caseLight);
    g.fillRoundedRectangle (frame.caseArea, frame.caseCorner);

    g.setColour (juce::Colour (0xff966a40));
    g.drawRoundedRectangle (frame.rimArea, frame.caseCorner, frame.rimThickness);

    g.setColour (juce::Colour (0xff392515));
    drawCentred (g, makePanelFont (frame.makerFont), "HALVEK VANTRY", frame.makerBox);

    const auto column = mapDesignRect (sectionColumnArea (section)).toFloat();
    const auto grow = frame.columnFrameGrowth;
    g.setColour (juce::Colour (0xff8e623b));
    // This larger rectangle is mostly covered by the well drawn next; what stays visible is a
    // border columnFrameGrowth wide, 7 pixels in a window 500 wide.
    g.fillRoundedRectangle ({ column.getX() - grow, column.getY() - grow, std::max (0.0f, column.getWidth() + 2.0f * grow),
                              std::max (0.0f, column.getHeight() + 2.0f * grow) },
                            frame.columnFrameCorner);
    g.setColour (juce::Colour (0xff39291d));
    g.fillRoundedRectangle (column, frame.wellCorner);

    {
        // The column picture and its shade are rectangular, so the clip gives them the well's
        // round corners. The inner scope ends the clip before the brand and hint are drawn, which
        // lie outside the column.
        juce::Path well;
        well.addRoundedRectangle (column, frame.wellCorner);
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (well);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (pictures.sectionColumnImage, column, juce::RectanglePlacement::stretchToFit);

        // A section that is fully on needs no shade over its picture.
        if (e < 1.0f)
        {
            g.setColour (sectionShadeColour (e, 0.8f));
            g.fillRect (column);
        }
    }

    g.setColour (juce::Colour (0xff553818));
    drawCentred (g, makePanelFont (frame.brandFont), "Kestrune", frame.brandBox);
    drawCentred (g, juce::Font (frame.hintFont, juce::Font::plain), "Drag to adjust  /  Click to bypass", frame.hintBox);
}

void TamselEditor::paintSingleSectionPage (juce::Graphics& g, int section)
{
    const auto frame = sectionPageFrame (getWidth(), getHeight());
    const auto column = mapDesignRect (sectionColumnArea (section)).toFloat();
    // The same well as in the underlay, so neither the art nor the lowered label can spill over
    // the column's corners onto the case.
    juce::Path well;
    well.addRoundedRectangle (column, frame.wellCorner);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (well);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // The clip tests here run after the clip has been cut to the well, so they also skip a part
    // that lies wholly outside it.
    if (g.clipRegionIntersects (sectionArtBounds[(size_t) section]))
        paintSectionArt (g, section);

    // Over the art, which it may overlap.
    if (const auto label = mapDesignRect (sectionLabelAreas[section]).translated (0, frame.labelDrop);
        g.clipRegionIntersects (label))
    {
        g.setColour (sectionLabelColour (dials[(size_t) (section + firstSectionDial)].enabledLevel));
        // The box was moved down by labelDrop, 10 pixels in a window 400 wide, and the clip test
        // above uses that moved box.
        drawCentred (g, makePanelFont (frame.labelFont), sectionLabels[section], label);
    }
}
} // namespace halvek

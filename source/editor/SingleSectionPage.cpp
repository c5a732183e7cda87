/*
 * Paints one section's page: a dark ground, the section's picture clipped to a rounded well, and a
 * grey veil that thickens as the section fades off.
 */
#include "TamselEditor.h"

#include "ControlTables.h"

namespace halvek
{
void TamselEditor::paintSingleSectionPage (juce::Graphics& g, int section)
{
    const auto e = dials[(size_t) (section + firstSectionDial)].enabledLevel;
    const auto w = (float) getWidth();

    g.fillAll (juce::Colour (0xff22190f));

    const auto column = mapDesignRect (sectionColumnArea (section)).toFloat();
    juce::Path well;
    well.addRoundedRectangle (column, 0.04f * w);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (well);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (pictures.sectionColumnImage, column, juce::RectanglePlacement::stretchToFit);

    if (e < 1.0f)
    {
        // At e = 0.25 the alpha is 0.75 * 0.8 = 0.6; it never exceeds 0.8, so the picture stays
        // visible.
        g.setColour (juce::Colour (0xff454545).withAlpha ((1.0f - e) * 0.8f));
        g.fillRect (column);
    }
}
} // namespace halvek

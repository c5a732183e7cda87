/*
 * Paints the editor in two layers, the underlay and then the moving parts over it, for one
 * section's page or, when variantIndex is negative, the full panel.
 */
#include "TamselEditor.h"

#include "faces/SectionPageFrame.h"
#include "layout/ControlTables.h"

namespace halvek
{
void TamselEditor::paint (juce::Graphics& g)
{
    refreshUnderlay (g);

    if (variantIndex >= 0)
        paintSingleSectionPage (g, variantIndex);
    else
        paintFullPanel (g);
}

void TamselEditor::refreshUnderlay (juce::Graphics& g)
{
    decltype (underlay)::Levels levels {};
    // Section dials start at firstSectionDial in dials; the slot after the last section holds the
    // limiter's level.
    for (int row = 0; row < sectionCount; ++row)
        levels[(size_t) row] = dials[(size_t) (row + firstSectionDial)].enabledLevel;
    levels[sectionCount] = limiterSwitch.onLevel;

    // The callback paints the same page that paint picks, so both must test variantIndex alike.
    underlay.refresh (getLocalBounds(), devicePixelScale (g), levels, [this] (juce::Graphics& picture) {
        if (variantIndex >= 0)
            paintSectionUnderlay (picture, variantIndex, sectionPageFrame (getWidth(), getHeight()),
                                  dials[(size_t) (variantIndex + firstSectionDial)].enabledLevel);
        else
            paintFullPanelUnderlay (picture);
    });
    underlay.draw (g);
}
} // namespace halvek

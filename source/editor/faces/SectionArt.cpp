/*
 * Draws one section's art window for either page. paintSectionArt gathers the dial's eased state,
 * the animation and the pictures into a SectionArtScene and hands it to the painter at the
 * section's index, so the painter table must keep the section order. Between on and off, the art
 * and the word OFF are both drawn and cross-fade.
 */
#include "TamselEditor.h"

#include "faces/SectionArt.h"
#include "layout/ControlTables.h"

namespace halvek
{
namespace
{
    using ArtPainter = void (*) (juce::Graphics&, const SectionArtScene&);

    // In section-table order.
    constexpr ArtPainter artPainters[sectionCount] = { paintBodyArt, paintTapeArt, paintGliskArt, paintAttackArt,
                                                       paintDensityArt };
} // namespace

void TamselEditor::paintSectionArt (juce::Graphics& g, int section)
{
    const auto& pagePicture = variantIndex < 0 ? pictures.backdrop : pictures.sectionColumnImage;
    const auto area = sectionArtBounds[(size_t) section];
    if (! pagePicture.isValid() || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto& dial = dials[(size_t) (section + firstSectionDial)];
    const auto e = dial.enabledLevel;
    const SectionArtScene scene { area.toFloat(), e, dial.shownValue, (float) getHeight(), animation, pictures,
                                  [this] (const DesignRect& r) { return mapDesignRect (r); } };

    // Undoes the clip, opacity and font on return, so the page's next drawing is unaffected.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    if (e > 0.001f)
    {
        // This fades images; a painter that sets its own colour or opacity replaces it and has to
        // apply the level itself, as paintTapeArt does.
        g.setOpacity (e);
        artPainters[section](g, scene);
    }

    // The word fades in as the section goes off and is fully opaque once it is off.
    if (e < 0.999f)
    {
        g.setOpacity (1.0f);
        g.setColour (juce::Colour (0xffa9a9a9).withAlpha (1.0f - e));
        g.setFont (juce::Font (0.038f * (float) getHeight(), juce::Font::bold));
        g.drawText ("OFF", area, juce::Justification::centred, true);
    }
}
} // namespace halvek

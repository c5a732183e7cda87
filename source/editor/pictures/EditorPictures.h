#pragma once

#include "layout/DesignCanvas.h"
#include "pictures/SunImages.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The editor's pictures, decoded and prepared once at construction; the full panel also
// keeps rescaled copies that follow the window size.
struct EditorPictures
{
    // A single-section page keeps only what its own column draws.
    void prepareSectionPage (int row);

    // Everything the full panel draws; the fader cap goes to the look-and-feel.
    void prepareFullPanel (juce::Image& faderCapImage);

    // Rescales what the full panel draws unscaled to the window and the meter size.
    void rescaleForFullPanel (juce::Rectangle<int> editorBounds, juce::Rectangle<int> meterBounds);

    juce::Image backdrop, backdropScaled, spriteSheet, sectionColumnImage;
    juce::Image lampLit, lampUnlit, sunspotMask, lampRed, segmentRed, segmentRedScaled;
    juce::Image cardFace, cardBack;
    juce::Image solarFootageFrames[filmFrameCount], solarPaleFrames[filmFrameCount];
    juce::Image segmentUnlit, segmentLit, segmentUnlitScaled, segmentLitScaled;
    juce::Image sectionSprites[sectionCount];
    juce::Image reelSprites[2];

private:
    // Decodes the backdrop and the sprite sheet that both layouts cut from.
    void loadSheets();
    void cutSectionSprite (int row);
    void cutReelSprites();
};
} // namespace halvek

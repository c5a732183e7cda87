#pragma once

#include "layout/DesignCanvas.h"
#include "drawing/TurnedPicture.h"
#include "pictures/ArtFrames.h"
#include "pictures/SunFilmAtSize.h"
#include "pictures/SunImages.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The editor's pictures, decoded and prepared once at construction; the full panel also
// keeps the meter's cells rescaled to the meter's size in device pixels.
struct EditorPictures
{
    // A single-section page keeps only what its own column draws.
    void prepareSectionPage (int row);

    // Everything the full panel draws; the fader cap goes to the look-and-feel.
    void prepareFullPanel (juce::Image& faderCapImage);

    // Rescales the meter's cells to the meter's size at this many device pixels per editor pixel,
    // unless they already are; their size in editor pixels is `meterCellSize`.
    void prepareMeterCells (juce::Rectangle<int> meterBounds, float scale);

    juce::Image backdrop, spriteSheet, sectionColumnImage;
    juce::Image lampLit, lampUnlit, sunspotMask, lampRed, segmentRed, segmentRedScaled;
    juce::Image cardFace, cardBack;
    juce::Image solarFootageFrames[filmFrameCount], solarPaleFrames[filmFrameCount];
    juce::Image segmentUnlit, segmentLit, segmentUnlitScaled, segmentLitScaled;
    juce::Point<int> meterCellSize;
    juce::Image sectionSprites[sectionCount];
    juce::Image reelSprites[2];
    SunFilmAtSize sunFilm;
    TurnedPicture turnedSun, turnedReels[2];
    ArtFrames<2> wooferPulseFrames { 32 }, sunHaloFrames { 32 };
    ArtFrames<3> sunHaloUnderDiscFrames { 32 }; // at the sun film's size, for its blend
    juce::Image artCanvas; // where the dot cloud is drawn pixel by pixel, then copied

private:
    juce::Rectangle<int> meterCellsBounds;
    float meterCellsScale = 0.0f;

    // Decodes the backdrop and the sprite sheet that both layouts cut from.
    void loadSheets();
    void cutSectionSprite (int row);
    void cutReelSprites();
};
} // namespace halvek

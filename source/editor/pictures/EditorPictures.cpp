/*
 * Fills the picture set for one of the two layouts, cutting most of it from the backdrop and the
 * sprite sheet, so loadSheets comes before any cut. Large pictures decode on other threads
 * meanwhile, and ahead.finish() has to run before the code that loads them from the cache. The
 * meter cells are made separately, from the segment pictures of the full panel, and again when the
 * meter's bounds or scale change.
 */
#include "pictures/EditorPictures.h"

#include "drawing/CardBack.h"
#include "drawing/DeviceResolution.h"
#include "pictures/ArtworkCuts.h"
#include "pictures/CardFace.h"
#include "pictures/EmbeddedArtwork.h"
#include "pictures/LabelErasure.h"
#include "pictures/Lamps.h"
#include "pictures/PicturesDecodedAhead.h"

namespace halvek
{
namespace
{
    // Section rows whose pages need more than their column and sprite: reels and round lamps for
    // the first, the sun pictures for the second. They must agree with the row order of the
    // section tables.
    constexpr int tapeRow = 1, gliskRow = 2;

    juce::Image cut (const juce::Image& sheet, const DesignRect& r)
    {
        return cutSprite (sheet, r.x, r.y, r.w, r.h);
    }

    juce::Image rescaled (const juce::Image& picture, int width, int height)
    {
        return picture.isValid() ? picture.rescaled (width, height, juce::Graphics::highResamplingQuality) : juce::Image();
    }
} // namespace

void EditorPictures::loadSheets()
{
    backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
    spriteSheet = loadEmbeddedImage ("OstrelSprites_png");
}

void EditorPictures::cutSectionSprite (int row)
{
    sectionSprites[row] = cut (spriteSheet, sectionArtAreas[row]);
}

void EditorPictures::cutReelSprites()
{
    for (int i = 0; i < 2; ++i)
        reelSprites[i] = cut (spriteSheet, reelAreas[i]);
}

void EditorPictures::prepareSectionPage (int row)
{
    // For other rows the list is empty and no thread is started.
    PicturesDecodedAhead ahead (row == gliskRow ? std::vector<const char*> { footageFilmName, paleFilmName }
                                                : std::vector<const char*> {});
    loadSheets();
    // The captions must go before the column is cut, or the cut would still show them. The column
    // has its own pixels, so the backdrop can be released straight after.
    eraseBackdropLabels (backdrop, row);
    sectionColumnImage = cutSectionColumn (backdrop, row);
    backdrop = {};

    cutSectionSprite (row);

    if (row == tapeRow)
    {
        cutReelSprites();
        const auto lamps = loadLampCells();
        lampLit = lamps.roundLit;
        lampUnlit = lamps.roundUnlit;
    }
    else if (row == gliskRow)
    {
        ahead.finish();
        prepareSunImages (solarFootageFrames, solarPaleFrames, sunspotMask);
    }

    // Released after the last cut. The sprites share the sheet's pixels, so these stay alive
    // through them.
    spriteSheet = {};
}

void EditorPictures::prepareFullPanel (juce::Image& faderCapImage)
{
    PicturesDecodedAhead ahead ({ cardPictureName, footageFilmName, paleFilmName });
    loadSheets();
    cardBack = drawCardBack();

    const auto lamps = loadLampCells();
    lampUnlit = lamps.roundUnlit;
    lampLit = lamps.roundLit;
    segmentUnlit = lamps.barUnlit;
    segmentLit = lamps.barLit;
    // The red versions are made from the lit cells, so those must be assigned first.
    lampRed = makeRedLamp (lampLit);
    segmentRed = makeRedLamp (segmentLit);

    eraseBackdropLabels (backdrop, -1);

    faderCapImage = cut (spriteSheet, faderCapArea);
    for (int row = 0; row < sectionCount; ++row)
        cutSectionSprite (row);
    cutReelSprites();

    // This hands over the card as well as the films. If prepareCardFace ran earlier, this thread
    // would decode the card a second time.
    ahead.finish();
    prepareSunImages (solarFootageFrames, solarPaleFrames, sunspotMask);
    cardFace = prepareCardFace();
}

void EditorPictures::prepareMeterCells (juce::Rectangle<int> meterBounds, float scale)
{
    // The segment pictures must be ready before the first call: empty cells would be remembered
    // under these bounds and this scale, and the same call later would return here.
    if (meterBounds == meterCellsBounds && scale == meterCellsScale)
        return;

    meterCellsBounds = meterBounds;
    meterCellsScale = scale;

    // 1.2 x the meter column and 1.9 x the segment pitch, so neighbouring glows merge.
    const auto mw = (float) meterBounds.getWidth(), mh = (float) meterBounds.getHeight();
    // A meter of 40 x 280 gives cells of 28 x 33: 23.2 x 1.2 and 17.2 x 1.9, rounded. An empty
    // meter still gives 1 x 1, so the size never reaches zero.
    meterCellSize = { std::max (1, juce::roundToInt (std::max (0.0f, 0.58f * mw) * 1.2f)),
                      std::max (1, juce::roundToInt (std::max (0.0f, 0.86f * mh) / 14.0f * 1.9f)) };
    const auto w = devicePixels ((float) meterCellSize.x, scale), h = devicePixels ((float) meterCellSize.y, scale);

    segmentUnlitScaled = rescaled (segmentUnlit, w, h);
    segmentLitScaled = rescaled (segmentLit, w, h);
    segmentRedScaled = rescaled (segmentRed, w, h);
}
} // namespace halvek

// Writes every prepared picture and a contact sheet for reviewing the artwork and its
// registration: usage: halvek-art-preview <output directory>

#include "drawing/CardBack.h"
#include "layout/DesignCanvas.h"
#include "pictures/ArtworkCuts.h"
#include "pictures/CardFace.h"
#include "pictures/EmbeddedArtwork.h"
#include "pictures/LabelErasure.h"
#include "pictures/Lamps.h"
#include "pictures/SunImages.h"
#include "preview/GliskEditor.h"
#include "preview/RegistrationOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// Holds the prepared pictures, so that main's PNG files and the contact sheet come from one run of
// prepare. A juce::Image is a counted handle to its pixels, so returning this struct by value
// copies no picture data.
struct Prepared
{
    juce::Image backdrop, erasedBackdrop, spriteSheet, gliskColumn, sprites[halvek::sectionCount], reels[2], faderCap, knob, cardFace, cardBack;
    halvek::LampCells lamps;
    juce::Image lampRed, segmentRed, footage[halvek::filmFrameCount], pale[halvek::filmFrameCount], sunspotMask;
    juce::Image gliskPage, gliskPageLargest;
};

Prepared prepare()
{
    using namespace halvek;
    Prepared p;
    preview::GliskEditor glisk;
    // The contact sheet's captions repeat 330 x 440, 660 x 880 and 0.35 as plain text, so a change
    // here has to be made there too.
    p.gliskPage = glisk.paintPage (330, 440, 0.72f);
    p.gliskPageLargest = glisk.paintPage (660, 880, 0.35f);

    p.backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
    p.erasedBackdrop = p.backdrop;
    eraseBackdropLabels (p.erasedBackdrop, -1);

    // The same index 2 goes to the erasure and to the cut, so the two calls have to be changed
    // together.
    auto gliskBackdrop = p.backdrop;
    eraseBackdropLabels (gliskBackdrop, 2);
    p.gliskColumn = cutSectionColumn (gliskBackdrop, 2);

    p.spriteSheet = loadEmbeddedImage ("OstrelSprites_png");
    const auto& sheet = p.spriteSheet;
    for (int row = 0; row < sectionCount; ++row)
        p.sprites[row] = cutSprite (sheet, sectionArtAreas[row].x, sectionArtAreas[row].y, sectionArtAreas[row].w, sectionArtAreas[row].h);
    for (int k = 0; k < 2; ++k)
        p.reels[k] = cutSprite (sheet, reelAreas[k].x, reelAreas[k].y, reelAreas[k].w, reelAreas[k].h);
    p.faderCap = cutSprite (sheet, faderCapArea.x, faderCapArea.y, faderCapArea.w, faderCapArea.h);

    p.knob = loadEmbeddedImage ("TamselKnob_png");
    p.lamps = loadLampCells();
    // Both red lamps are made from lit cells, so loadLampCells has to run before this.
    p.lampRed = makeRedLamp (p.lamps.roundLit);
    p.segmentRed = makeRedLamp (p.lamps.barLit);
    prepareSunImages (p.footage, p.pale, p.sunspotMask);
    p.cardFace = prepareCardFace();
    p.cardBack = drawCardBack();
    return p;
}

void save (const juce::Image& image, const juce::File& file)
{
    // The PNG is encoded in memory first, so a picture that fails to encode leaves an existing
    // file as it was. A failure is only printed, and the caller goes on to the next picture.
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (image, png) || ! file.replaceWithData (png.getData(), png.getDataSize()))
        std::cerr << "could not write " << file.getFullPathName() << "\n";
}

void caption (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (juce::Colour (0xffd8d0c4));
    g.setFont (juce::Font (18.0f, juce::Font::bold));
    g.drawText (text, x, y, 800, 24, juce::Justification::centredLeft);
}

// Fits the whole picture into the area without changing its proportions, enlarging it if it is
// small; the background shows in what it leaves uncovered and through its transparent parts.
void drawOn (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    g.setColour (background);
    g.fillRect (area);
    // drawImage takes its opacity from the current colour, so this keeps a translucent background
    // colour from fading the picture.
    g.setOpacity (1.0f);
    g.drawImage (image, area.toFloat(), juce::RectanglePlacement::centred);
}

juce::Image contactSheet (const Prepared& p)
{
    using halvek::loadEmbeddedImage;
    // All positions below are fixed pixels. The cards reach lowest, from 1906 down 420 to 2326,
    // which leaves 4 of the 2330 rows; a taller cell there needs a taller sheet.
    constexpr int width = 2260, height = 2330;
    juce::Image sheet (juce::Image::RGB, width, height, true);
    juce::Graphics g (sheet);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.fillAll (juce::Colour (0xff1e1e20));

    // One rectangle serves both images and the overlay, which is what makes a misplaced design
    // rectangle visible against the art. At 2172 x 724 it has twice the width and height of the
    // erased panel below, 1086 x 362.
    const juce::Rectangle<float> panel (44.0f, 44.0f, 2172.0f, 724.0f);
    caption (g, "Backdrop with sprite sheet and every design rectangle (red: erased regions)", 44, 14);
    g.drawImage (p.backdrop, panel);
    g.drawImage (p.spriteSheet, panel);
    halvek::preview::drawRegistration (g, panel);

    caption (g, "Full panel after label erasure", 44, 782);
    g.drawImage (p.erasedBackdrop, { 44.0f, 808.0f, 1086.0f, 362.0f });
    caption (g, "Glisk column cut", 1150, 782);
    g.drawImage (p.gliskColumn, { 1150.0f, 808.0f, 246.0f * 0.935f, 362.0f });

    caption (g, "Glisk page 330 x 440", 1400, 782);
    g.drawImageAt (p.gliskPage, 1400, 808);
    caption (g, "at 660 x 880, amount 0.35", 1750, 782);
    g.drawImage (p.gliskPageLargest, { 1750.0f, 808.0f, 440.0f, 587.0f });

    caption (g, "Red film (frames 0-35)", 44, 1260);
    caption (g, "Pale film", 640, 1260);
    for (int j = 0; j < halvek::filmFrameCount; ++j)
    {
        // Six frames to a row: frame 8 lands in column 2 of row 1, at x = 44 + 192 = 236 and y =
        // 1286 + 96 = 1382. The pale copy stands 596 further right, which clears the 576 pixels of
        // six frames by 20. A seventh row would start at 1862 and run into the caption at 1880.
        const auto x = 44 + 96 * (j % 6), y = 1286 + 96 * (j / 6);
        drawOn (g, p.footage[j], { x, y, 96, 96 }, juce::Colours::black);
        drawOn (g, p.pale[j], { x + 596, y, 96, 96 }, juce::Colours::black);
    }

    caption (g, "Sunspot mask x3 on photosphere", 1240, 1430);
    drawOn (g, p.sunspotMask, { 1240, 1456, 330, 228 }, juce::Colour (0xffffd27a));

    caption (g, "Maker's logo and sunspot photograph", 1600, 1430);
    drawOn (g, loadEmbeddedImage ("TamselKestrune_jpg"), { 1600, 1456, 314, 247 }, juce::Colours::black);
    drawOn (g, loadEmbeddedImage ("TamselSunspots_jpg"), { 1930, 1456, 247, 247 }, juce::Colours::black);

    caption (g, "Card face and back", 44, 1880);
    drawOn (g, p.cardFace, { 44, 1906, 300, 420 }, juce::Colour (0xff2d4a35));
    drawOn (g, p.cardBack, { 360, 1906, 300, 420 }, juce::Colour (0xff2d4a35));

    caption (g, "Lamps: unlit, lit, red; segments unlit, lit, red", 700, 1880);
    // The order must match the caption: round lamps fill the first row and segments the second.
    // Index 4, the lit segment, goes to x = 700 + 150 = 850 and y = 1906 + 150 = 2056.
    const juce::Image lamps[] = { p.lamps.roundUnlit, p.lamps.roundLit, p.lampRed, p.lamps.barUnlit, p.lamps.barLit, p.segmentRed };
    for (int i = 0; i < 6; ++i)
        drawOn (g, lamps[i], { 700 + 150 * (i % 3), 1906 + 150 * (i / 3), 144, 144 }, juce::Colour (0xff2a2119));

    caption (g, "Knob, reels, fader cap", 1180, 1880);
    drawOn (g, p.knob, { 1180, 1906, 300, 300 }, juce::Colour (0xff3b2a1e));
    drawOn (g, p.reels[0], { 1500, 1906, 150, 150 }, juce::Colour (0xff120c08));
    drawOn (g, p.reels[1], { 1660, 1906, 150, 150 }, juce::Colour (0xff120c08));
    drawOn (g, p.faderCap, { 1820, 1906, 96, 96 }, juce::Colour (0xffd2c4aa));

    caption (g, "Section tiles", 1240, 1700);
    // Tiles stand 196 apart. The fifth ends at 2214, and a sixth, from 2220 to 2410, would run off
    // the 2260-pixel sheet.
    for (int row = 0; row < halvek::sectionCount; ++row)
        drawOn (g, p.sprites[row], { 1240 + 196 * row, 1726, 190, 140 }, juce::Colour (0xff120c08));
    return sheet;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: halvek-art-preview <output directory>\n";
        return 2;
    }

    // Declared before the pictures so that it outlives them; images and fonts need JUCE running.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto dir = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    dir.createDirectory();

    const auto p = prepare();
    save (p.erasedBackdrop, dir.getChildFile ("backdrop-full-panel.png"));
    save (p.gliskColumn, dir.getChildFile ("glisk-column.png"));
    save (p.cardFace, dir.getChildFile ("card-face.png"));
    save (p.cardBack, dir.getChildFile ("card-back.png"));
    save (p.sunspotMask, dir.getChildFile ("sunspot-mask.png"));
    save (p.lampRed, dir.getChildFile ("lamp-red.png"));
    save (p.segmentRed, dir.getChildFile ("segment-red.png"));
    save (p.lamps.roundUnlit, dir.getChildFile ("lamp-unlit.png"));
    save (p.lamps.roundLit, dir.getChildFile ("lamp-lit.png"));
    save (p.lamps.barUnlit, dir.getChildFile ("segment-unlit.png"));
    save (p.lamps.barLit, dir.getChildFile ("segment-lit.png"));
    save (p.reels[0], dir.getChildFile ("reel-left.png"));
    save (p.reels[1], dir.getChildFile ("reel-right.png"));
    save (p.faderCap, dir.getChildFile ("fader-cap.png"));
    for (int row = 0; row < halvek::sectionCount; ++row)
        save (p.sprites[row], dir.getChildFile (juce::String ("tile-") + halvek::sectionLabels[row] + ".png"));
    save (p.gliskPage, dir.getChildFile ("glisk-page.png"));
    save (contactSheet (p), dir.getChildFile ("contact-sheet.png"));
    return 0;
}

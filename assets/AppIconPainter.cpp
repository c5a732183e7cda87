/*
 * Turns one emblem picture into a square program icon. paintAppIcon has emblemOf load the artwork,
 * returns a null image at once if that fails, and otherwise has paintTile set the emblem on a
 * metal plate before scaling the tile to the requested size. paintTile therefore relies on a valid
 * emblem and works throughout at the master size.
 */
#include "AppIcons.h"
#include "Materials.h"

namespace halvek::art
{
namespace
{
    // The tile is painted large once and scaled down, so every size shares one drawing.
    constexpr int master = 512;

    juce::Image paintTile (const juce::Image& emblem, float emblemShare)
    {
        juce::Image tile (juce::Image::ARGB, master, master, true, juce::SoftwareImageType());
        const Noise noise (0x1c0du);
        const auto bounds = tile.getBounds().toFloat().reduced (master * 0.03f);
        const auto corner = master * 0.16f;

        juce::Path plate;
        plate.addRoundedRectangle (bounds, corner);
        // The same path gives the fill mask and the bevel stroke, so the bevel follows the plate's
        // edge.
        const auto mask = Field::coverage (master, master, [&plate] (juce::Graphics& g) { g.fillPath (plate); });
        paintThrough (tile, mask, tile.getBounds(), [&] (int x, int y) {
            // Fades from 1.12 at the top row through 0.97 halfway down to about 0.82 at the
            // bottom.
            const auto light = 1.12f - 0.3f * (float) y / master;
            return scaled (brushedMetal (noise, juce::Colour (0xff2b2d31), x, y, 0.5f), light);
        });

        juce::Graphics g (tile);
        // A bevel: lit along the top edge, shaded along the bottom.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), 0.0f, bounds.getY(),
                                                 juce::Colours::black.withAlpha (0.45f), 0.0f, bounds.getBottom(), false));
        g.strokePath (plate, juce::PathStrokeType (master * 0.012f));

        // The share is of the plate, not the tile: the plate is about 481 wide, so 0.78 gives an
        // emblem about 375 across.
        const auto side = bounds.getWidth() * emblemShare;
        const auto area = juce::Rectangle<float> (side, side).withCentre (bounds.getCentre());
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (area.translated (0.0f, master * 0.015f).reduced (side * 0.02f));
        g.drawImage (emblem, area, juce::RectanglePlacement::centred);
        return tile;
    }

    juce::Image emblemOf (AppIcon icon, const juce::File& artwork)
    {
        if (icon == AppIcon::glisk)
        {
            // One frame of the sun's film, as the Glisk page shows it.
            constexpr int frame = 192;
            const auto film = juce::ImageFileFormat::loadFrom (artwork.getChildFile ("TamselSolarFootage.png"));
            // Frames lie side by side, so this cuts the fifth, from x 768 to 959.
            return film.isValid() ? film.getClippedImage ({ frame * 4, 0, frame, frame }) : juce::Image();
        }
        return juce::ImageFileFormat::loadFrom (artwork.getChildFile ("TamselKnob.png"));
    }
} // namespace

juce::Image paintAppIcon (AppIcon icon, const juce::File& artwork, int size)
{
    const auto emblem = emblemOf (icon, artwork);
    if (! emblem.isValid())
        return {};

    const auto tile = paintTile (emblem, icon == AppIcon::glisk ? 0.78f : 0.84f);
    return tile.rescaled (size, size, juce::Graphics::highResamplingQuality);
}
} // namespace halvek::art

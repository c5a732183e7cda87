/*
 * Prints shapes as separations: setInk gives both Graphics their colour for an ink, and fill lays
 * the path on the plates, with stroke and outlined built on top of it. State, clip and transform
 * calls go to both, so the plates stay in line, and each save needs its restore. plateCoverage
 * reads one channel back as values from 0 to 1.
 */
#include "CardPress.h"

namespace halvek::art
{
Press::Press (juce::Image& colourPlates, juce::Image& keyPlate) : colours (colourPlates), key (keyPlate) {}

void Press::setInk (Ink ink)
{
    // One channel per colour ink, so antialiased edges and knock-outs stay exact per plate.
    const juce::Colour plate[] = { juce::Colour (0xff000000), juce::Colour (0xffff0000), juce::Colour (0xff00ff00),
                                   juce::Colour (0xff0000ff), juce::Colour (0xff000000) };
    // Indexed by the enum's order, so the two must match; paper is black here, which clears all
    // three channels.
    colours.setColour (plate[(int) ink]);
    key.setColour (ink == Ink::key ? juce::Colours::white : juce::Colours::black);
}

void Press::fill (const juce::Path& path, Ink ink)
{
    setInk (ink);
    // Key skips the colour plates, so the colour under a black line survives; the other inks go
    // onto the key plate in black and wipe the key there.
    if (ink != Ink::key)
        colours.fillPath (path);
    key.fillPath (path);
}

void Press::stroke (const juce::Path& path, float thickness, Ink ink)
{
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outline, path);
    fill (outline, ink);
}

void Press::outlined (const juce::Path& path, Ink ink, float thickness)
{
    fill (path, ink);
    stroke (path, thickness);
}

void Press::save()
{
    colours.saveState();
    key.saveState();
}

void Press::restore()
{
    colours.restoreState();
    key.restoreState();
}

void Press::clip (const juce::Path& path)
{
    colours.reduceClipRegion (path);
    key.reduceClipRegion (path);
}

void Press::transform (const juce::AffineTransform& t)
{
    colours.addTransform (t);
    key.addTransform (t);
}

Field plateCoverage (const juce::Image& plates, int channel)
{
    Field field (plates.getWidth(), plates.getHeight());
    const juce::Image::BitmapData pixels (plates, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < plates.getHeight(); ++y)
        for (int x = 0; x < plates.getWidth(); ++x)
        {
            // The cast needs an RGB image, whose pixel layout matches PixelRGB.
            const auto* p = reinterpret_cast<const juce::PixelRGB*> (pixels.getPixelPointer (x, y));
            const auto v = channel == 0 ? p->getRed() : channel == 1 ? p->getGreen() : p->getBlue();
            field.at (x, y) = (float) v / 255.0f;
        }
    return field;
}
} // namespace halvek::art

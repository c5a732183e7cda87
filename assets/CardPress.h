#pragma once

#include "Field.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek::art
{
// The inks of a printed card, each on its own plate. A colour ink knocks out whatever lies
// under it, as separated plates do; the black key overprints, so colour that lands a little
// off register slips under its lines instead of leaving gaps.
enum class Ink
{
    paper,
    red,
    blue,
    gold,
    key
};

// Draws the same shapes onto the colour plates (one channel per ink) and the key plate.
class Press
{
public:
    Press (juce::Image& colourPlates, juce::Image& keyPlate);

    void fill (const juce::Path& path, Ink ink);
    void stroke (const juce::Path& path, float thickness, Ink ink = Ink::key);
    void outlined (const juce::Path& path, Ink ink, float thickness = 5.0f);

    void save();
    void restore();
    void clip (const juce::Path& path);
    void transform (const juce::AffineTransform& t);

private:
    void setInk (Ink ink);

    juce::Graphics colours, key;
};

// Coverage of one ink: 0..2 select red, blue and gold on the colour plates, the key plate's
// first channel is the key.
Field plateCoverage (const juce::Image& plates, int channel);
} // namespace halvek::art

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek::art
{
// Screen-printed captions and scales of the front panel, drawn onto its albedo before lighting.
void printPanelInks (juce::Graphics& g);

// The card resting in its tray with the maker's lines under it.
void printBakedCard (juce::Graphics& g);

// Engraved lettering, as coverage, to be cut into the panel's height field.
void drawEngravings (juce::Graphics& g);
} // namespace halvek::art

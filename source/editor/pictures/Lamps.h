#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
struct LampCells
{
    juce::Image roundUnlit, roundLit, barUnlit, barLit;
};

// The four 192 x 192 cells of the lamp sheet (shared pixels).
LampCells loadLampCells();

// A private red copy of a lit amber lamp: red and alpha stay, green and blue collapse.
juce::Image makeRedLamp (const juce::Image& lit);
} // namespace halvek

#pragma once

#include "layout/DesignCanvas.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek::art
{
inline constexpr int panelWidth = 2172;
inline constexpr int panelHeight = 724;

// Design units to pixels of the 2172 x 724 backdrop and sprite sheet, each axis on its own.
inline float toPanelX (float x) { return x * (float) panelWidth / (float) designWidth; }
inline float toPanelY (float y) { return y * (float) panelHeight / (float) designHeight; }

inline juce::Rectangle<float> toPanel (const DesignRect& r)
{
    return { toPanelX ((float) r.x), toPanelY ((float) r.y), toPanelX ((float) r.w), toPanelY ((float) r.h) };
}
} // namespace halvek::art

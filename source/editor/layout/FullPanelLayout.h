#pragma once

#include "layout/DesignCanvas.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace halvek
{
inline constexpr int fullPanelMinWidth = 820, fullPanelMaxWidth = 1920;
inline constexpr int fullPanelMinHeight = 273, fullPanelMaxHeight = 640;

// Design rectangle to pixels of a full panel of the given size, each value rounded on its own,
// as the editor maps its layout; at 2172 x 724 these are the backdrop's own pixels.
inline juce::Rectangle<int> mapFullPanelRect (const DesignRect& r, int width, int height)
{
    const auto sx = (float) width * 0.00048828125f, sy = (float) height / (float) designHeight;
    return { juce::roundToInt ((float) r.x * sx), juce::roundToInt ((float) r.y * sy),
             juce::roundToInt ((float) r.w * sx), juce::roundToInt ((float) r.h * sy) };
}

// The INPUT and OUTPUT dials (0, 1) show their value in a 62 x 19 pixel box above the knob.
inline constexpr int gainValueBoxWidth = 62, gainValueBoxHeight = 19;

// That box in editor pixels, laid out as JUCE lays out a slider's text box: at the top,
// centred, no wider than the dial and no taller than the dial less 15 pixels.
inline juce::Rectangle<int> gainValueBox (int dial, int width, int height)
{
    const auto dialBounds = mapFullPanelRect (dial == 0 ? inputDialArea : outputDialArea, width, height);
    const auto w = std::max (0, std::min (gainValueBoxWidth, dialBounds.getWidth()));
    const auto h = std::max (0, std::min (gainValueBoxHeight, dialBounds.getHeight() - 15));
    return { dialBounds.getX() + (dialBounds.getWidth() - w) / 2, dialBounds.getY(), w, h };
}

// Every place, in design units, that the box covers at some size the full panel can take:
// the box keeps its pixel size, so it reaches furthest down the panel at the smallest height.
inline juce::Rectangle<float> gainValueBoxReach (int dial)
{
    juce::Rectangle<float> reach;
    for (int height = fullPanelMinHeight; height <= fullPanelMaxHeight; ++height)
    {
        const auto width = std::clamp (3 * height, fullPanelMinWidth, fullPanelMaxWidth);
        const auto box = gainValueBox (dial, width, height).toFloat();
        const auto sx = (float) designWidth / (float) width, sy = (float) designHeight / (float) height;
        const juce::Rectangle<float> design (box.getX() * sx, box.getY() * sy, box.getWidth() * sx, box.getHeight() * sy);
        reach = reach.isEmpty() ? design : reach.getUnion (design);
    }
    return reach;
}
} // namespace halvek

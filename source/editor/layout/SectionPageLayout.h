#pragma once

#include "layout/DesignCanvas.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace halvek
{
inline constexpr int sectionPageWidth = 330, sectionPageHeight = 440;
inline constexpr int sectionPageMinWidth = 240, sectionPageMaxWidth = 660;
inline constexpr int sectionPageMinHeight = 320, sectionPageMaxHeight = 880;

// Design rectangle to pixels of a single-section page: the section's column scaled uniformly,
// centred on the page's vertical centre line, its top at 14 % of the height. Each value is
// rounded on its own.
inline juce::Rectangle<int> mapSectionPageRect (int row, const DesignRect& r, int width, int height)
{
    const auto w = (float) width, h = (float) height;
    const auto cw = sectionColumnWidth[row];
    const auto s = std::min (w * 0.86f / (float) cw, h * 0.69f / (float) sectionColumnHeight);
    return { juce::roundToInt ((float) (r.x - sectionColumnX[row] - cw / 2) * s + 0.5f * w),
             juce::roundToInt ((float) (r.y - sectionColumnTop) * s + 0.14f * h),
             juce::roundToInt ((float) r.w * s), juce::roundToInt ((float) r.h * s) };
}
} // namespace halvek

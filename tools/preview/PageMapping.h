#pragma once

#include "DesignCanvas.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace halvek::preview
{
// Design rectangle to pixels of a single-section page of the given size, as the editor maps it.
inline juce::Rectangle<int> mapSectionPageRect (int row, int width, int height, const DesignRect& r)
{
    const auto w = (float) width, h = (float) height;
    const auto cx = (float) sectionColumnX[row];
    const auto cw = sectionColumnWidth[row];
    const auto s = std::min (w * 0.86f / (float) cw, h * 0.69f / (float) sectionColumnHeight);
    return { juce::roundToInt (((float) r.x - cx - (float) (cw / 2)) * s + 0.5f * w),
             juce::roundToInt (((float) r.y - (float) sectionColumnTop) * s + 0.14f * h),
             juce::roundToInt ((float) r.w * s), juce::roundToInt ((float) r.h * s) };
}
} // namespace halvek::preview

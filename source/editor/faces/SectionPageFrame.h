#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The single-section page's case, rim, boxes and font sizes for a window size. Font sizes
// follow the width and box heights the height; the page keeps its aspect, so they agree.
struct SectionPageFrame
{
    juce::Rectangle<float> caseArea, rimArea;
    float caseCorner, rimThickness;
    float columnFrameGrowth, columnFrameCorner, wellCorner;
    juce::Rectangle<int> makerBox, brandBox, hintBox;
    float makerFont, labelFont, brandFont, hintFont;
    int labelDrop; // the section label sits this far below its backdrop place
};

SectionPageFrame sectionPageFrame (int width, int height);
} // namespace halvek

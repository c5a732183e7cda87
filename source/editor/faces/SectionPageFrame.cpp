/*
 * Works out the single-section page's measurements from the window size alone, with no state kept.
 * Insets, corners and fonts are shares of the width, while the text boxes take their top and
 * height from the window's height.
 */
#include "faces/SectionPageFrame.h"

#include <algorithm>

namespace halvek
{
namespace
{
    juce::Rectangle<float> insetClamped (juce::Rectangle<float> r, float inset)
    {
        // The size stops at zero, so an inset larger than half the rectangle gives an empty one,
        // not a negative size.
        return { r.getX() + inset, r.getY() + inset, std::max (0.0f, r.getWidth() - 2.0f * inset),
                 std::max (0.0f, r.getHeight() - 2.0f * inset) };
    }

    juce::Rectangle<int> fullWidthBox (int width, float height, float top, float boxHeight)
    {
        return { 0, juce::roundToInt (top * height), width, juce::roundToInt (boxHeight * height) };
    }
} // namespace

SectionPageFrame sectionPageFrame (int width, int height)
{
    const auto w = (float) width, h = (float) height;
    SectionPageFrame f {};

    // The case is inset by the same share of the width on every side.
    const auto inset = 0.024f * w;
    // 0.048 is twice the inset, and the height loses a share of the width too: at 1000 wide every
    // margin is 24.
    f.caseArea = { inset, inset, std::max (0.0f, w - 0.048f * w), std::max (0.0f, h - 0.048f * w) };
    f.caseCorner = 0.055f * w;
    f.rimArea = insetClamped (f.caseArea, 0.013f * w);
    f.rimThickness = 0.003f * w;

    f.columnFrameGrowth = 0.014f * w;
    f.columnFrameCorner = 0.047f * w;
    f.wellCorner = 0.04f * w;

    f.makerBox = fullWidthBox (width, h, 0.063f, 0.045f);
    f.brandBox = fullWidthBox (width, h, 0.877f, 0.032f);
    f.hintBox = fullWidthBox (width, h, 0.917f, 0.03f);
    f.makerFont = 0.045f * w;
    f.labelFont = 0.072f * w;
    f.brandFont = 0.044f * w;
    f.hintFont = 0.032f * w;
    f.labelDrop = juce::roundToInt (0.025f * w);
    return f;
}
} // namespace halvek

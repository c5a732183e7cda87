/*
 * Draws a closed heart from four cubic curves, running clockwise from the top notch to the bottom
 * tip and back, with points given as fractions of the box.
 */
#include "Heart.h"

namespace halvek::art
{
juce::Path makeHeartPath (juce::Rectangle<float> box)
{
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    juce::Path heart;
    heart.startNewSubPath (x + 0.5f * w, y + 0.26f * h);
    heart.cubicTo (x + 0.5f * w, y + 0.02f * h, x + 0.93f * w, y - 0.04f * h, x + 0.99f * w, y + 0.24f * h);
    heart.cubicTo (x + 1.04f * w, y + 0.52f * h, x + 0.68f * w, y + 0.74f * h, x + 0.5f * w, y + h);
    // Mirrors the right half, so 0.68 becomes 1 - 0.68 = 0.32; change both sides together.
    heart.cubicTo (x + 0.32f * w, y + 0.74f * h, x - 0.04f * w, y + 0.52f * h, x + 0.01f * w, y + 0.24f * h);
    heart.cubicTo (x + 0.07f * w, y - 0.04f * h, x + 0.5f * w, y + 0.02f * h, x + 0.5f * w, y + 0.26f * h);
    heart.closeSubPath();
    return heart;
}
} // namespace halvek::art

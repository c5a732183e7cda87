#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
inline constexpr const char* cardPictureName = "TamselPokerCard_png";

// Bounds of the pixels with alpha above 170, or the whole picture when there are none.
juce::Rectangle<int> findCardTrim (const juce::Image& card);

// The embedded card, trimmed to its opaque face, rescaled to 500 x 700 and warmed.
juce::Image prepareCardFace();

// The same for any decoded card; the card's own pixels are never changed.
juce::Image prepareCardFace (const juce::Image& card);
} // namespace halvek

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// The panel's captions are set in Arial; where it is missing (Linux) the metric-compatible
// Liberation Sans stands in, because JUCE would otherwise fall back to a plain sans and drop bold.
juce::String panelTypefaceName();
juce::Font makePanelFont (float height, int styleFlags = juce::Font::bold);
} // namespace halvek

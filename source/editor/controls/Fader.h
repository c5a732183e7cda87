#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvek::tamsel
{
// A limiter fader; the look-and-feel places its cap at the eased value, not the live one.
struct Fader : juce::Slider
{
    float shownValue = 0.0f;
};
} // namespace halvek::tamsel

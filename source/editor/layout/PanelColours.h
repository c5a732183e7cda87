#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// Colours that follow an eased level, shared by both layouts.

// Grey when the section is off, cream when it is on.
inline juce::Colour sectionLabelColour (float enabledLevel)
{
    return juce::Colour (0xffa7a29a).interpolatedWith (juce::Colour (0xfff9e6c6), enabledLevel);
}

// The veil over a switched-off section; `depth` is its alpha when fully off.
inline juce::Colour sectionShadeColour (float enabledLevel, float depth)
{
    return juce::Colour (0xff454545).withAlpha ((1.0f - enabledLevel) * depth);
}

// The limiter panel darkens while the limiter is off.
inline juce::Colour limiterShadeColour (float onLevel)
{
    return juce::Colour (0xff272622).withAlpha (0.39f * (1.0f - onLevel));
}

inline juce::Colour limiterCaptionColour (float onLevel)
{
    return juce::Colour (0xff34302b).interpolatedWith (juce::Colour (0xff302011), onLevel);
}

// The brand plate's lettering warms with a mid-band flash and reddens with the lamp's blink.
inline juce::Colour brandTextColour (float midFlash, float blinkGlow)
{
    return juce::Colour (0xfff0ddab)
        .interpolatedWith (juce::Colour (0xffffcc69), midFlash)
        .interpolatedWith (juce::Colour (0xffffa18a), 0.32f * blinkGlow);
}
} // namespace halvek

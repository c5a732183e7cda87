#pragma once

#include <juce_graphics/juce_graphics.h>

// One painter per embedded picture; each is deterministic and independent of the others.
namespace halvek::art
{
juce::Image paintBackdrop();
juce::Image paintSpriteSheet();
juce::Image paintMakerLogo();
juce::Image paintLampSheet();
juce::Image paintKnob();
juce::Image paintSolarFilm (bool pale);
juce::Image paintSunspotPhoto();
juce::Image paintPokerCard();
} // namespace halvek::art

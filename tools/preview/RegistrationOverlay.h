#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek::preview
{
// Outlines and names every design rectangle of the panel over a picture of the panel's
// geometry drawn into `area`, so misregistered art shows at a glance.
void drawRegistration (juce::Graphics& g, juce::Rectangle<float> area);
} // namespace halvek::preview

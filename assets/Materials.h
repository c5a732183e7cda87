#pragma once

#include "Field.h"
#include "Noise.h"

#include <functional>

namespace halvek::art
{
// Paints a colour chosen per pixel through a coverage mask, inside `area` only.
void paintThrough (juce::Image& image, const Field& mask, juce::Rectangle<int> area,
                   const std::function<juce::Colour (int x, int y)>& colourAt);

// Brushed, anodised metal: hairlines and wider bands along x at several scales, no regular streaks.
juce::Colour brushedMetal (const Noise& noise, juce::Colour base, int x, int y, float strength);

// Concentric lathe marks around a centre, for knob caps and wells.
juce::Colour spunMetal (const Noise& noise, juce::Colour base, float dx, float dy, float strength);

// Matte surfaces: enamel, paper, felt; isotropic fractal mottling.
juce::Colour mottled (const Noise& noise, juce::Colour base, int x, int y, float scale, float strength);

// Dark walnut with its grain running along x.
juce::Colour walnut (const Noise& noise, int x, int y);

juce::Colour scaled (juce::Colour c, float factor);
} // namespace halvek::art

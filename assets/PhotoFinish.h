#pragma once

#include "Noise.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek::art
{
// What a camera adds: light falling off towards the corners and a touch of sensor noise.
void addPhotoFinish (juce::Image& image, const Noise& noise, float vignette, float grain);
} // namespace halvek::art

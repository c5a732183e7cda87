#pragma once

#include "Noise.h"

#include <juce_graphics/juce_graphics.h>

namespace halvek::art
{
// What a camera adds: light falling off towards the corners and a touch of sensor noise;
// `keyLight` brightens the upper left, where the softbox stands, and dims the lower right.
void addPhotoFinish (juce::Image& image, const Noise& noise, float vignette, float grain, float keyLight = 0.0f);
} // namespace halvek::art

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

namespace halvek
{
struct WeightedPicture
{
    const juce::Image* picture;
    float weight;
};

// `target` becomes `under` with each picture laid over it in turn at its weight, as drawing each
// with that opacity would make it, within the disc that fills `target` (outside it, `under` alone).
// All pictures are ARGB and of `target`'s size; a picture of another size or format is left out.
void blendWeighted (juce::Image& target, const juce::Image& under, const WeightedPicture* pictures, size_t count);
} // namespace halvek

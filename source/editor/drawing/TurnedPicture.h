#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// A round picture turned and scaled onto its disc by a sampler of our own, into a picture at
// device resolution that is then copied. The renderer's own turned drawing resamples through a
// general transform and an edge table per pixel; for a disc that turns every frame this costs
// a fraction of that, and the disc's edge is softened by the sampler itself.
class TurnedPicture
{
public:
    // Draws `source` (ARGB, square) turned by `angle` radians about the centre of `disc`, which it
    // fills; nothing is drawn outside the circle in `disc`.
    void draw (juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> disc, float angle);

    // The same in a picture's own pixels, from the square `sourceArea` of `source`: `disc` in the
    // picture's pixels, the picture cleared outside it.
    static void turnInto (juce::Image& picture, const juce::Image& source, juce::Rectangle<float> sourceArea,
                          juce::Rectangle<float> disc, float angle);

private:
    juce::Image picture;
};
} // namespace halvek

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

namespace halvek
{
// The sun of the Glisk window: its disc grows and reddens with the amount.
struct SunDisc
{
    juce::Rectangle<float> bounds;
    float redness;  // smoothstep of the amount: 0 pale film only, 1 red film only
    float strength; // amount^0.82 x enabledLevel, the weight of everything drawn
};

SunDisc gliskSunDisc (juce::Rectangle<float> window, float amount, float enabledLevel);

// One film frame to draw and its weight.
struct FilmLayer
{
    int frame;
    float weight;
};

inline constexpr size_t maxFilmLayers = 3;

struct FilmLayers
{
    std::array<FilmLayer, maxFilmLayers> layers {};
    int count = 0;
};

// The frames a film position shows: frames 4..35 loop, and the loop's last four positions
// cross-fade into frames 0..3 so it has no seam.
FilmLayers gliskFilmLayers (float drift, float strength);

// Where spot 0..2 lies on a disc of this centre and radius at this turn; none on the far side.
std::optional<juce::Rectangle<float>> sunspotArea (int spot, juce::Point<float> centre, float radius, float turn);
} // namespace halvek

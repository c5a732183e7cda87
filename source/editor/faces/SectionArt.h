#pragma once

#include "clock/AnimationState.h"
#include "layout/DesignCanvas.h"
#include "pictures/EditorPictures.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace halvek
{
// What one section's art window is drawn from: its place, the dial's eased state and the
// clock's values, read at paint time.
struct SectionArtScene
{
    juce::Rectangle<float> area;
    float enabled; // the dial's enabledLevel, 1 = on
    float amount;  // the dial's shownValue
    float editorHeight;
    const AnimationState& animation;
    EditorPictures& pictures; // the sun's film is rescaled on demand
    std::function<juce::Rectangle<int> (const DesignRect&)> mapDesign;
};

// Each draws its picture inside the window's clip; images take the opacity already set.
void paintBodyArt (juce::Graphics& g, const SectionArtScene& scene);
void paintTapeArt (juce::Graphics& g, const SectionArtScene& scene);
void paintGliskArt (juce::Graphics& g, const SectionArtScene& scene);
void paintAttackArt (juce::Graphics& g, const SectionArtScene& scene);
void paintDensityArt (juce::Graphics& g, const SectionArtScene& scene);
} // namespace halvek

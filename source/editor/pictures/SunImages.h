#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
inline constexpr int filmFrameCount = 36;
inline constexpr int filmFrameSize = 192;
inline constexpr const char* footageFilmName = "TamselSolarFootage_png";
inline constexpr const char* paleFilmName = "TamselSolarPale_png";

// Cuts a 6 x 6 film sheet into its frames, row by row from the top left (shared pixels).
void loadFilmFrames (const char* name, juce::Image frames[filmFrameCount]);

// The dark-brown stain of the sunspot group, transparent where the photosphere is bright.
juce::Image makeSunspotMask (const juce::Image& photo);

void prepareSunImages (juce::Image footageFrames[filmFrameCount],
                       juce::Image paleFrames[filmFrameCount],
                       juce::Image& sunspotMask);
} // namespace halvek

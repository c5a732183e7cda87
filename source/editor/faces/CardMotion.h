#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace halvek
{
// The playing card turns over once per cycle: face up until 20 s, a 0.64 s turn to the back,
// 3.5 s showing the back, a 0.64 s turn back to the face.
inline constexpr float cardCycleSeconds = 24.78f;

// One card as drawn: which side, its offsets (shares of the card's size), how far it leans
// back (0 flat, 1 fully tipped), its rotation in radians, opacity and end-of-turn squeeze.
struct CardPose
{
    bool back;
    float dx, dy, tilt, rotation, opacity, shrink;
};

// The cards to draw at a point of the cycle, the leaving one first.
struct CardScene
{
    std::array<CardPose, 2> poses {};
    int count = 0;
};

CardScene cardSceneAt (float cycleTime);

// The cards during a turn, u running 0..1 over it.
CardScene cardTurn (float u, bool fromBack);

// The pose's card rectangle for a card at rest in `rest`.
juce::Rectangle<float> cardBounds (juce::Rectangle<float> rest, const CardPose& pose);

// An edge across a tilted card at a fraction of its height from the top: the card leans back
// about its bottom edge, so the top narrows, drops and shifts left.
juce::Line<float> tiltedCardEdge (juce::Rectangle<float> card, float fraction, float tilt);
} // namespace halvek

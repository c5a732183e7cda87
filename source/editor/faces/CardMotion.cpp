/*
 * Turns a time in the cycle into the one or two card poses to draw, and poses into geometry.
 * cardSceneAt finds which turn the time belongs to and how far it has run; cardTurn builds the
 * poses from that. cardBounds applies a pose's offsets and squeeze, and tiltedCardEdge its tilt,
 * while rotation and opacity are left to the caller.
 */
#include "faces/CardMotion.h"

#include "clock/Easing.h"

namespace halvek
{
namespace
{
    // returnStart counts from turnStart: 0.64 s of turning plus 3.5 s of rest. 20 + 4.14 + 0.64
    // gives cardCycleSeconds, so these values must change together.
    constexpr float turnStart = 20.0f, turnSeconds = 0.64f, returnStart = 4.14f;

    CardPose atRest (bool back)
    {
        return { back, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f };
    }
} // namespace

CardScene cardSceneAt (float cycleTime)
{
    const auto a0 = cycleTime - turnStart;
    const auto toBack = a0 < returnStart;
    // u may fall outside 0..1, which cardTurn reads as rest. At 22 s it is 2 / 0.64 = 3.125, so
    // the back lies still; at 24.46 s it is 0.5, halfway back to the face.
    const auto u = toBack ? a0 / turnSeconds : (a0 - returnStart) / turnSeconds;
    return cardTurn (u, ! toBack);
}

CardScene cardTurn (float u, bool fromBack)
{
    const auto toBack = ! fromBack;
    CardScene scene;
    if (u <= 0.0f || u >= 1.0f)
    {
        scene.poses[0] = atRest (u <= 0.0f ? fromBack : toBack);
        scene.count = 1;
        return scene;
    }

    // The leaving card slides up and left, tips back and fades.
    const auto p = smootherstep (u / 0.45f);
    // The leaving card is dropped at u = 0.45, where q has also run its course and the card has
    // faded out, so it vanishes without a jump.
    if (p < 1.0f)
    {
        const auto q = smootherstep ((u - 0.19f) / 0.26f);
        scene.poses[(size_t) scene.count++] = { fromBack, -0.2f * p, -0.15f * p, 0.84f * p, -0.095f * p, 1.0f - q, 0.0f };
    }

    // From u = 0.2 the arriving card fades in from the upper right, settles flat and gives a
    // small squeeze just before it rests.
    if (u > 0.2f)
    {
        // The steps overlap: opacity is full at u = 0.4, the offset is gone at 0.72, the card is
        // flat at 0.82, and the squeeze runs from 0.74 to 1. The last pose equals atRest.
        const auto e = u - 0.2f;
        const auto v = 1.0f - smootherstep (e / 0.52f);
        const auto l = smootherstep ((u - 0.3f) / 0.52f);
        const auto bounce = smootherstep ((u - 0.74f) / 0.075f) * (1.0f - smootherstep ((u - 0.82f) / 0.18f));
        scene.poses[(size_t) scene.count++] = { toBack, 0.19f * v, -0.11f * v, 1.0f - l, 0.085f * v, smootherstep (e / 0.2f),
                                                bounce };
    }
    return scene;
}

juce::Rectangle<float> cardBounds (juce::Rectangle<float> rest, const CardPose& pose)
{
    const auto cx = rest.getCentreX() + pose.dx * rest.getWidth();
    const auto cy = rest.getCentreY() + pose.dy * rest.getHeight();
    const auto cw = (1.0f - 0.008f * pose.shrink) * rest.getWidth();
    const auto ch = (1.0f - 0.01f * pose.shrink) * rest.getHeight();
    return { cx - cw / 2.0f, cy - ch / 2.0f, cw, ch };
}

juce::Line<float> tiltedCardEdge (juce::Rectangle<float> card, float fraction, float tilt)
{
    // The bottom edge has t = 0 and stays put. For a 200 by 300 card at full tilt, the top edge is
    // 178 wide, 33 lower and 7.2 further left.
    const auto t = (1.0f - fraction) * tilt;
    const auto cw = card.getWidth();
    const auto halfWidth = (1.0f - 0.11f * t) * cw / 2.0f;
    const auto shift = 0.036f * cw * t;
    const auto y = card.getY() + (0.11f * t * t + fraction) * card.getHeight();
    const auto mx = card.getCentreX();
    return { mx - halfWidth - shift, y, mx + halfWidth - shift, y };
}
} // namespace halvek

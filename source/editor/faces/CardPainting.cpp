/*
 * Draws the playing card, or both cards during a turn, clipped to its window. paintCard asks
 * cardSceneAt for the poses and passes each to drawCardPose with the matching picture.
 * drawCardPose lays down the shadow first, then the card: in one piece when flat, in horizontal
 * bands when tilted.
 */
#include "TamselEditor.h"

#include "faces/CardMotion.h"

namespace halvek
{
namespace
{
    constexpr int cardBands = 7;
} // namespace

void TamselEditor::paintCard (juce::Graphics& g)
{
    const auto scene = cardSceneAt (animation.cycleTime);

    // Puts the clip and the resampling quality back for whatever is painted after the card.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (mapDesignRect (cardWindowArea));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // The leaving card comes first in the scene, so the arriving one covers it where they overlap.
    for (int i = 0; i < scene.count; ++i)
    {
        const auto& pose = scene.poses[(size_t) i];
        drawCardPose (g, pose.back ? pictures.cardBack : pictures.cardFace, pose.dx, pose.dy, pose.tilt, pose.rotation,
                      pose.opacity, pose.shrink);
    }
}

void TamselEditor::drawCardPose (juce::Graphics& g, const juce::Image& card, float dx, float dy, float tilt,
                                 float rotation, float opacity, float shrink)
{
    const auto rest = mapDesignRect (cardRestArea).toFloat();
    const auto rw = rest.getWidth(), rh = rest.getHeight();
    // The side is passed as false whichever card this is, because cardBounds does not read it.
    const auto bounds = cardBounds (rest, { false, dx, dy, tilt, rotation, opacity, shrink });
    const auto centre = bounds.getCentre();

    // Four stacked layers make a soft shadow that grows and drifts as the card tips.
    const auto k = 0.026f * rw;
    const juce::Rectangle<float> base (bounds.getX() + k + 0.07f * rw * tilt, bounds.getY() + k + 0.8f + 0.065f * rh * tilt,
                                       std::max (0.0f, bounds.getWidth() - 2.0f * k),
                                       std::max (0.0f, bounds.getHeight() - 2.0f * k));
    // The widest, faintest layer goes down first, and the overlaps darken the middle. The
    // outermost spread is 0.84 pixels when flat and 2.82 at full tilt.
    for (int n = 3; n >= 0; --n)
    {
        const auto spread = (0.66f * tilt + 0.28f) * (float) n;
        g.setColour (juce::Colour (0xff402611).withAlpha ((0.085f - 0.01f * (float) n) * opacity));
        g.fillRoundedRectangle ({ base.getX() - spread, base.getY() - spread,
                                  std::max (0.0f, base.getWidth() + 2.0f * spread),
                                  std::max (0.0f, base.getHeight() + 2.0f * spread) },
                                spread + 4.0f);
    }

    // The rotation starts only after the shadow, which therefore stays upright; the saved state
    // keeps it from reaching the next pose.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    g.addTransform (juce::AffineTransform::rotation (rotation, centre.x, centre.y));

    if (tilt < 0.001f)
    {
        g.drawImage (card, bounds, juce::RectanglePlacement::stretchToFit);
        return;
    }

    if (! card.isValid())
        return;

    // Seven affine bands stand in for a perspective warp.
    const auto pw = (float) card.getWidth(), ph = (float) card.getHeight();
    for (int j = 0; j < cardBands; ++j)
    {
        // One band's b is the next one's a, so neighbouring bands share an edge exactly.
        const auto a = (float) j / (float) cardBands, b = (float) (j + 1) / (float) cardBands;
        const auto top = tiltedCardEdge (bounds, a, tilt), bottom = tiltedCardEdge (bounds, b, tilt);

        juce::Path band;
        band.startNewSubPath (top.getStart());
        band.lineTo (top.getEnd());
        band.lineTo (bottom.getEnd());
        band.lineTo (bottom.getStart());
        band.closeSubPath();

        // Each band needs its own saved state, since clip regions only shrink and the next band
        // would otherwise be cut to nothing.
        juce::Graphics::ScopedSaveState bandState (g);
        g.reduceClipRegion (band);
        // Three pairs of corners fix an affine map, and the fourth corner follows from them. At
        // full tilt the two edges of a band differ by 0.11 / 7, about 1.6% of the card's width, so
        // the bands pass for a smooth lean.
        g.drawImageTransformed (card, juce::AffineTransform::fromTargetPoints (
                                          0.0f, a * ph, top.getStartX(), top.getStartY(), pw, a * ph, top.getEndX(),
                                          top.getEndY(), 0.0f, b * ph, bottom.getStartX(), bottom.getStartY()));
    }
}
} // namespace halvek

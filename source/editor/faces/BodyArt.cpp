#include "faces/SectionArt.h"

namespace halvek
{
namespace
{
    // The woofer and its halo at one pulse height u.
    void drawWoofer (juce::Graphics& g, const SectionArtScene& scene, float u)
    {
        const auto v = scene.amount, e = scene.enabled;
        const auto& window = scene.area;
        const auto sprite = juce::Rectangle<float> ((0.36f * v + 0.64f + 0.065f * u) * window.getWidth(),
                                                    (0.16f * v + 0.84f + 0.045f * u) * window.getHeight())
                                .withCentre (window.getCentre());

        if (v > 0.0f)
        {
            const auto pad = 0.13f * window.getWidth() * v;
            const auto halo = sprite.expanded (pad);
            const juce::Colour amber (0xffff991c);
            g.setGradientFill (juce::ColourGradient (amber.withAlpha ((0.11f * u + 0.095f) * v * v * e), halo.getCentre(),
                                                     amber.withAlpha (0.0f), { halo.getRight(), halo.getCentreY() }, true));
            g.fillEllipse (halo);
        }

        g.setOpacity ((0.78f * v + 0.22f) * e);
        g.drawImage (scene.pictures.sectionSprites[0], sprite, juce::RectanglePlacement::stretchToFit);
    }
} // namespace

// The woofer pulses with the low band. Its pulse is shown in steps fine enough that a step moves
// its edge by well under a pixel, each step a prepared frame.
void paintBodyArt (juce::Graphics& g, const SectionArtScene& scene)
{
    auto& frames = scene.pictures.wooferPulseFrames;
    const auto lastStep = frames.getStepCount() - 1;
    const auto step = juce::roundToInt (juce::jlimit (0.0f, 1.0f, scene.animation.lowGlow) * (float) lastStep);

    frames.draw (g, scene.area.toNearestInt(), { scene.amount, scene.enabled }, step, [&] (juce::Graphics& frame) {
        drawWoofer (frame, scene, scene.amount * (float) step / (float) lastStep);
    });
}
} // namespace halvek

#include "faces/SectionArt.h"

namespace halvek
{
// The woofer pulses with the low band.
void paintBodyArt (juce::Graphics& g, const SectionArtScene& scene)
{
    const auto v = scene.amount, e = scene.enabled;
    const auto& window = scene.area;
    const auto u = v * scene.animation.lowGlow;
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
} // namespace halvek

#include "faces/SectionArt.h"

#include <cmath>

namespace halvek
{
namespace
{
    constexpr int dotCount = 72;
    constexpr float goldenAngle = 2.399963f;
} // namespace

// A turning ball of glowing dots on a Fibonacci sphere; nearer dots are larger and brighter.
// Drawn in index order, without depth sorting.
void paintDensityArt (juce::Graphics& g, const SectionArtScene& scene)
{
    const auto v = scene.amount, e = scene.enabled;
    const auto& a = scene.animation;
    const auto h = scene.area.getHeight();
    const auto centre = scene.area.getCentre();

    g.setOpacity (1.0f);
    const auto theta = a.densityTravel;
    const auto kick = (0.65f * v + 0.35f) * a.beatKick;
    const auto radius = (0.42f - 0.13f * v + 0.14f * kick) * h;
    const auto alphaBase = (0.75f * v + 0.25f) * e;
    const auto sizeBase = (0.011f * v + 0.017f + 0.008f * kick) * h;
    const auto cosTheta = std::cos (theta), sinTheta = std::sin (theta);

    for (int n = 0; n < dotCount; ++n)
    {
        const auto gy = 1.0f - ((float) n + 0.5f) * 2.0f / (float) dotCount;
        const auto ring = std::sqrt (1.0f - gy * gy);
        const auto phi = goldenAngle * (float) n;
        const auto px = std::cos (phi) * ring, pz = std::sin (phi) * ring;
        const auto x = px * cosTheta - pz * sinTheta;
        const auto depth = pz * cosTheta + px * sinTheta;
        const auto perspective = 1.0f / (1.0f - 0.25f * depth);
        const auto breathing = 0.93f + 0.07f * std::sin (2.0f * theta + 1.7f * (float) n);

        const auto size = sizeBase * perspective;
        const auto alpha = (0.31f * depth + 0.58f + 0.11f * kick) * alphaBase;
        const juce::Rectangle<float> dot (centre.x + x * radius * 1.2f * perspective * breathing - size / 2.0f,
                                          centre.y + gy * radius * perspective * breathing - size / 2.0f, size, size);

        g.setColour (juce::Colour (0xffff8326).withAlpha ((0.23f * kick + 0.12f) * alpha));
        g.fillEllipse (dot.expanded (0.64f * size));
        g.setColour (juce::Colour (0xffffcc73)
                         .interpolatedWith (juce::Colour (0xfffff0c7), juce::jlimit (0.0f, 1.0f, 0.6f * (depth + kick)))
                         .withAlpha (alpha));
        g.fillEllipse (dot);
    }
}
} // namespace halvek

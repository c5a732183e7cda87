/*
 * Places 72 points evenly on a sphere, turns them about the vertical axis, and projects them into
 * a reused canvas as a halo and a core each. Positions are worked out in editor pixels and scaled
 * to the canvas just before blendSoftDisc. The amount and the beat kick together set the ball's
 * radius, the dot size and the brightness.
 */
#include "drawing/DeviceResolution.h"
#include "drawing/SoftDisc.h"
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
// Drawn in index order, without depth sorting, straight into a picture of the window at device
// resolution that is then copied in one go.
void paintDensityArt (juce::Graphics& g, const SectionArtScene& scene)
{
    const auto v = scene.amount, e = scene.enabled;
    const auto& a = scene.animation;
    const auto h = scene.area.getHeight();
    const auto window = scene.area.toNearestInt();
    const auto scale = devicePixelScale (g);

    auto& canvas = scene.pictures.artCanvas;
    const auto w = devicePixels ((float) window.getWidth(), scale), ht = devicePixels ((float) window.getHeight(), scale);
    // The canvas keeps its content between frames, so it must be cleared when reused; a new one is
    // created clear.
    if (canvas.getWidth() != w || canvas.getHeight() != ht)
        canvas = juce::Image (juce::Image::ARGB, w, ht, true);
    else
        canvas.clear (canvas.getBounds());

    // Editor pixels to the canvas's pixels.
    const auto sx = (float) w / (float) std::max (1, window.getWidth()), sy = (float) ht / (float) std::max (1, window.getHeight());
    // Measured from the window's rounded corner, where the canvas is laid down, so the ball keeps
    // its centre within a fraction of a pixel.
    const auto centre = (scene.area.getCentre() - window.getPosition().toFloat());
    juce::Image::BitmapData pixels (canvas, juce::Image::BitmapData::readWrite);

    const auto theta = a.densityTravel;
    const auto kick = (0.65f * v + 0.35f) * a.beatKick;
    const auto radius = (0.42f - 0.13f * v + 0.14f * kick) * h;
    const auto alphaBase = (0.75f * v + 0.25f) * e;
    const auto sizeBase = (0.011f * v + 0.017f + 0.008f * kick) * h;
    const auto cosTheta = std::cos (theta), sinTheta = std::sin (theta);

    for (int n = 0; n < dotCount; ++n)
    {
        // The half step keeps dots off the poles: gy runs from about 0.986 at n = 0 to -0.986 at n
        // = 71, so ring never reaches 0.
        const auto gy = 1.0f - ((float) n + 0.5f) * 2.0f / (float) dotCount;
        const auto ring = std::sqrt (1.0f - gy * gy);
        const auto phi = goldenAngle * (float) n;
        const auto px = std::cos (phi) * ring, pz = std::sin (phi) * ring;
        const auto x = px * cosTheta - pz * sinTheta;
        const auto depth = pz * cosTheta + px * sinTheta;
        // A dot at the very front, depth 1, is enlarged by 1.33 and one at the very back shrinks
        // to 0.8.
        const auto perspective = 1.0f / (1.0f - 0.25f * depth);
        // The radius varies between 0.86 and 1, out of step from dot to dot. Using twice theta
        // makes it repeat with every full turn.
        const auto breathing = 0.93f + 0.07f * std::sin (2.0f * theta + 1.7f * (float) n);

        const auto size = sizeBase * perspective;
        // Without a kick, the factor runs from 0.27 at the back to 0.89 at the front.
        const auto alpha = (0.31f * depth + 0.58f + 0.11f * kick) * alphaBase;
        const juce::Point<float> dot ((centre.x + x * radius * 1.2f * perspective * breathing) * sx,
                                      (centre.y + gy * radius * perspective * breathing) * sy);

        // The halo goes under the core. size is the core's diameter, so the halo reaches 0.64 of
        // it beyond the core's rim.
        blendSoftDisc (pixels, dot, (0.5f + 0.64f) * size * sx, juce::Colour (0xffff8326).withAlpha ((0.23f * kick + 0.12f) * alpha));
        blendSoftDisc (pixels, dot, 0.5f * size * sx,
                       juce::Colour (0xffffcc73)
                           .interpolatedWith (juce::Colour (0xfffff0c7), juce::jlimit (0.0f, 1.0f, 0.6f * (depth + kick)))
                           .withAlpha (alpha));
    }

    g.setOpacity (1.0f);
    drawAtDeviceResolution (g, canvas, window.toFloat());
}
} // namespace halvek

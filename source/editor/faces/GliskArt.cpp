#include "faces/GliskArt.h"

#include "clock/Easing.h"
#include "drawing/DeviceResolution.h"
#include "drawing/TurnedPicture.h"
#include "drawing/WeightedBlend.h"
#include "faces/SectionArt.h"
#include "pictures/SunImages.h"

#include <array>
#include <cmath>

namespace halvek
{
namespace
{
    constexpr int loopStart = 4, lastPosition = 31, bridgeFrom = 28;

    // How bright the halo is and how far it reaches past the disc, for the amount and the high band.
    float haloEnergy (float v, float highGlow)
    {
        return (0.55f * highGlow + 0.45f) * v;
    }

    float haloPad (float energy, float discDiameter)
    {
        return (0.14f * energy + 0.08f) * discDiameter;
    }

    void drawHalo (juce::Graphics& g, const SunDisc& sun, juce::Point<float> centre, float v, float highGlow)
    {
        const auto d = sun.bounds.getWidth();
        const auto glow = juce::Colour (0xffffdf93).interpolatedWith (juce::Colour (0xffff3614), sun.redness);
        const auto energy = haloEnergy (v, highGlow);
        const auto pad = haloPad (energy, d);
        g.setGradientFill (juce::ColourGradient (glow.withAlpha ((0.45f * energy + 0.32f) * sun.strength), centre,
                                                 glow.withAlpha (0.0f), { centre.x + d / 2.0f + pad, centre.y }, true));
        g.fillEllipse (centre.x - d / 2.0f - pad, centre.y - d / 2.0f - pad, std::max (0.0f, d + 2.0f * pad),
                       std::max (0.0f, d + 2.0f * pad));
    }

    // The film's layers over the halo beneath the disc, blended at the film's size for the disc, so
    // the turned and scaled drawing, the costly part, happens once rather than per layer. The halo
    // is round about the disc's centre, so turning it with the film changes nothing.
    const juce::Image& blendFilm (EditorPictures& pictures, const SunDisc& sun, float drift, const juce::Image& haloUnderDisc)
    {
        using Film = SunFilmAtSize::Film;
        auto& film = pictures.sunFilm;
        std::array<WeightedPicture, 2 * maxFilmLayers> layers {};
        size_t count = 0;
        const auto positions = gliskFilmLayers (drift, sun.strength);
        for (int i = 0; i < positions.count; ++i)
        {
            const auto& layer = positions.layers[(size_t) i];
            if (sun.redness < 0.999f)
                layers[count++] = { &film.frame (Film::pale, layer.frame, pictures.solarPaleFrames[layer.frame]), layer.weight };
            if (sun.redness > 0.0f)
                layers[count++] = { &film.frame (Film::footage, layer.frame, pictures.solarFootageFrames[layer.frame]),
                                    sun.redness * layer.weight };
        }

        blendWeighted (film.blendPicture(), haloUnderDisc, layers.data(), count);
        return film.blendPicture();
    }
} // namespace

SunDisc gliskSunDisc (juce::Rectangle<float> window, float amount, float enabledLevel)
{
    const auto m = smoothstep (amount);
    const auto d = (0.66f * m + 0.22f) * window.getHeight();
    const auto centre = window.getCentre();
    return { { centre.x - d / 2.0f, centre.y - d / 2.0f, d, d }, m, std::pow (amount, 0.82f) * enabledLevel };
}

FilmLayers gliskFilmLayers (float drift, float strength)
{
    FilmLayers film;
    const auto n = juce::jlimit (0, lastPosition, (int) drift);
    film.layers[(size_t) film.count++] = { n + loopStart, strength };
    if (n < lastPosition)
        film.layers[(size_t) film.count++] = { n + loopStart + 1, (drift - (float) n) * strength };
    if (drift > (float) bridgeFrom)
        film.layers[(size_t) film.count++] = { n - bridgeFrom, (drift - (float) bridgeFrom) * 0.25f * strength };
    return film;
}

std::optional<juce::Rectangle<float>> sunspotArea (int spot, juce::Point<float> centre, float radius, float turn)
{
    const auto angle = 1.57f * (float) spot + turn;
    const auto c = std::cos (angle);
    if (c <= 0.0f)
        return std::nullopt;

    // Narrower towards the limb, so the spots ride on a turning sphere.
    const auto scale = spot == 0 ? 1.0f : 0.46f + 0.06f * (float) spot;
    const auto w = 0.45f * radius * c * scale, h = 0.3f * radius * scale;
    const auto x = centre.x + 0.86f * radius * std::sin (angle);
    const auto y = centre.y + (0.23f - 0.34f * (float) spot) * radius;
    return juce::Rectangle<float> { x - w / 2.0f, y - h / 2.0f, w, h };
}

void paintGliskArt (juce::Graphics& g, const SectionArtScene& scene)
{
    const auto v = scene.amount;
    if (v <= 0.0f)
        return;

    const auto& a = scene.animation;
    const auto sun = gliskSunDisc (scene.area, v, scene.enabled);
    const auto centre = scene.area.getCentre();
    const auto d = sun.bounds.getWidth();

    // The halo follows the high band in steps too fine to see, each a prepared frame over the
    // largest halo the amount allows. Only its ring outside the disc is copied from the frame; the
    // disc carries the halo beneath it in its own picture.
    auto& halos = scene.pictures.sunHaloFrames;
    const auto lastStep = halos.getStepCount() - 1;
    const auto step = juce::roundToInt (juce::jlimit (0.0f, 1.0f, a.highGlow) * (float) lastStep);
    const auto stepGlow = (float) step / (float) lastStep;
    const auto largestHalo = sun.bounds.expanded (haloPad (haloEnergy (v, 1.0f), d)).getSmallestIntegerContainer();
    const auto haloWindow = largestHalo.getIntersection (scene.area.getSmallestIntegerContainer());
    const auto& halo = halos.prepare (devicePixelScale (g), haloWindow, { v, scene.enabled }, step, [&] (juce::Graphics& frame) {
        drawHalo (frame, sun, centre, v, stepGlow);
    });
    {
        juce::Graphics::ScopedSaveState state (g);
        const auto reach = d / 2.0f + haloPad (haloEnergy (v, stepGlow), d);
        juce::Path ring;
        ring.addEllipse (juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (centre));
        ring.addEllipse (sun.bounds);
        ring.setUsingNonZeroWinding (false);
        g.reduceClipRegion (ring);
        drawAtDeviceResolution (g, halo, haloWindow.toFloat());
    }

    // The disc's share of the halo, at the film's size for the disc, lies under the film's layers.
    auto& film = scene.pictures.sunFilm;
    film.setSize ((int) std::ceil (gliskSunDisc (scene.area, 1.0f, 1.0f).bounds.getWidth() * devicePixelScale (g)));
    const auto filmBounds = film.blendPicture().getBounds();
    const auto& haloUnderDisc = scene.pictures.sunHaloUnderDiscFrames.prepare (
        1.0f, filmBounds, { v, scene.enabled, d }, step, [&] (juce::Graphics& frame) {
            frame.addTransform (juce::AffineTransform::translation (-sun.bounds.getX(), -sun.bounds.getY())
                                    .scaled ((float) filmBounds.getWidth() / d));
            clipToDisc (frame, sun.bounds);
            drawHalo (frame, sun, centre, v, stepGlow);
        });
    scene.pictures.turnedSun.draw (g, blendFilm (scene.pictures, sun, a.gliskDrift, haloUnderDisc), sun.bounds, a.gliskSpin);

    const auto r = 0.425f * d;
    juce::Graphics::ScopedSaveState state (g);
    juce::Path limb;
    limb.addEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    g.reduceClipRegion (limb);
    g.setOpacity (0.9f * sun.strength);
    for (int spot = 0; spot < 3; ++spot)
        if (const auto place = sunspotArea (spot, centre, r, a.gliskTurn))
            g.drawImage (scene.pictures.sunspotMask, *place, juce::RectanglePlacement::stretchToFit);
}
} // namespace halvek

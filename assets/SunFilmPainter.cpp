#include "Painters.h"
#include "SolarSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace halvek::art
{
namespace
{
    constexpr int frame = 192;
    constexpr int loopLength = 32;
    constexpr float radius = 94.0f;

    // Frames 4..35 form a seamless loop on their own: frame 35 runs straight on into frame 4.
    // Frames 0..3 show the same moments as 32..35, so the editor's cross-fade over the loop's
    // last four positions blends matching pictures and its wrap back to frame 4 stays seamless.
    float phaseOf (int index)
    {
        const auto t = index >= 4 ? index : index + loopLength;
        return (float) (t - 4) / (float) loopLength;
    }

    float softClip (float v)
    {
        return v < 0.88f ? v : 0.88f + 0.12f * std::tanh ((v - 0.88f) / 0.12f);
    }

    // Film response: each dye layer has its own curve, so the dim limb turns warmer than the centre.
    juce::Colour tone (float v, bool pale)
    {
        v = std::max (0.0f, v);
        if (pale)
            return juce::Colour::fromFloatRGBA (softClip (1.05f * std::pow (v, 0.4f)),
                                                softClip (1.0f * std::pow (v, 0.78f)),
                                                softClip (0.86f * std::pow (v, 1.3f)), 1.0f);

        return juce::Colour::fromFloatRGBA (softClip (0.98f * std::pow (v, 0.6f)),
                                            softClip (0.31f * std::pow (v, 1.5f)),
                                            softClip (0.085f * std::pow (v, 2.0f)), 1.0f);
    }
} // namespace

juce::Image paintSolarFilm (bool pale)
{
    const SolarFilmSurface surface (frame, radius, pale ? SolarFilmSurface::Filter::continuum : SolarFilmSurface::Filter::hydrogenAlpha);
    juce::Image sheet (juce::Image::ARGB, frame * 6, frame * 6, true, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::readWrite);

    for (int index = 4; index < 36; ++index)
    {
        const auto light = surface.expose (phaseOf (index), index);
        const auto ox = frame * (index % 6), oy = frame * (index / 6);
        for (int y = 0; y < frame; ++y)
            for (int x = 0; x < frame; ++x)
            {
                const auto dx = ((float) x + 0.5f - frame * 0.5f) / radius;
                const auto dy = ((float) y + 0.5f - frame * 0.5f) / radius;
                const auto cover = juce::jlimit (0.0f, 1.0f, (1.0f - std::sqrt (dx * dx + dy * dy)) * radius + 0.5f);
                if (cover > 0.0f)
                    pixels.setPixelColour (ox + x, oy + y, tone (light[(size_t) (y * frame + x)], pale).withAlpha (cover));
            }
    }

    // Frames 0..3 are the very pictures of 32..35.
    for (int index = 0; index < 4; ++index)
        for (int y = 0; y < frame; ++y)
            std::memcpy (pixels.getPixelPointer (frame * index, y),
                         pixels.getPixelPointer (frame * ((index + loopLength) % 6), frame * ((index + loopLength) / 6) + y),
                         (size_t) (frame * pixels.pixelStride));

    return sheet;
}
} // namespace halvek::art

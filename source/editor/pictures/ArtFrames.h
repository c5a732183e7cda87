#pragma once

#include "drawing/DeviceResolution.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <utility>
#include <vector>

namespace halvek
{
// Frames of (part of) one art window at device resolution for the steps of one animated value,
// each painted the first time it is shown and then copied, kept while their area, the scale and
// the values the frames hold still stay as they were.
template <size_t stillCount>
class ArtFrames
{
public:
    using StillValues = std::array<float, stillCount>;

    explicit ArtFrames (int stepCount) : steps ((size_t) stepCount) {}

    int getStepCount() const noexcept { return (int) steps.size(); }

    // Draws step `step` over `window`; `paint` draws it in editor pixels the first time.
    template <typename Painter>
    void draw (juce::Graphics& g, juce::Rectangle<int> window, const StillValues& still, int step, Painter&& paint)
    {
        const auto& frame = prepare (devicePixelScale (g), window, still, step, std::forward<Painter> (paint));
        g.setOpacity (1.0f);
        drawAtDeviceResolution (g, frame, window.toFloat());
    }

    // Step `step` over `window` at `scale` device pixels per editor pixel, painted if it is new.
    template <typename Painter>
    const juce::Image& prepare (float scale, juce::Rectangle<int> window, const StillValues& still, int step, Painter&& paint)
    {
        if (window != frameWindow || scale != frameScale || still != frameValues)
        {
            for (auto& frame : steps)
                frame = {};
            frameWindow = window;
            frameScale = scale;
            frameValues = still;
        }

        auto& frame = steps[(size_t) juce::jlimit (0, getStepCount() - 1, step)];
        if (frame.isNull())
        {
            frame = juce::Image (juce::Image::ARGB, devicePixels ((float) window.getWidth(), scale),
                                 devicePixels ((float) window.getHeight(), scale), true);
            juce::Graphics picture (frame);
            picture.addTransform (juce::AffineTransform::translation ((float) -window.getX(), (float) -window.getY())
                                      .scaled ((float) frame.getWidth() / (float) std::max (1, window.getWidth()),
                                               (float) frame.getHeight() / (float) std::max (1, window.getHeight())));
            picture.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            paint (picture);
        }
        return frame;
    }

private:
    std::vector<juce::Image> steps;
    juce::Rectangle<int> frameWindow;
    float frameScale = 0.0f;
    StillValues frameValues {};
};
} // namespace halvek

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace halvek::art
{
// A float raster (heights, masks, glows) that shapes are rasterised into with JUCE's
// anti-aliased renderer and then blurred, so bevels and shadows come out smooth.
class Field
{
public:
    Field (int w, int h, float fill = 0.0f);

    // Coverage 0..1 of whatever `draw` fills on a single-channel canvas of this size.
    static Field coverage (int w, int h, const std::function<void (juce::Graphics&)>& draw);

    int width() const { return w; }
    int height() const { return h; }

    float& at (int x, int y) { return values[(size_t) (y * w + x)]; }
    float at (int x, int y) const { return values[(size_t) (y * w + x)]; }
    float clampedAt (int x, int y) const;
    float sample (float x, float y) const; // bilinear, clamped at the borders

    void blur (float radius);
    Field blurred (float radius) const;
    void add (const Field& other, float amount);
    void multiply (const Field& other);
    // Raises to `level` wherever the mask covers, keeping what lies outside.
    void blendTowards (const Field& mask, float level);

private:
    void boxPass (int radius, bool horizontal);

    int w, h;
    std::vector<float> values;
};
} // namespace halvek::art

/*
 * Turns drawings into float rasters and combines them: coverage gives values from 0 to 1, the
 * blurs smooth them, and add, multiply and blendTowards merge in a second field. These three read
 * the other field at the same index, so both must have equal width and height. Sampling and
 * blurring repeat the nearest edge pixel beyond the border.
 */
#include "Field.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
Field::Field (int width_, int height_, float fill)
    : w (width_), h (height_), values ((size_t) (width_ * height_), fill)
{
}

Field Field::coverage (int width_, int height_, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image canvas (juce::Image::SingleChannel, width_, height_, true, juce::SoftwareImageType());
    {
        // The inner scope ends the Graphics before the pixels are read back, so that the drawing
        // is finished.
        juce::Graphics g (canvas);
        g.setColour (juce::Colours::white);
        draw (g);
    }

    Field field (width_, height_);
    const juce::Image::BitmapData pixels (canvas, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height_; ++y)
    {
        const auto* line = pixels.getLinePointer (y);
        for (int x = 0; x < width_; ++x)
            field.at (x, y) = (float) line[x * pixels.pixelStride] / 255.0f;
    }
    return field;
}

float Field::clampedAt (int x, int y) const
{
    return at (std::clamp (x, 0, w - 1), std::clamp (y, 0, h - 1));
}

float Field::sample (float x, float y) const
{
    // floor, unlike a plain cast, keeps the weights in 0..1 for negative positions: x = -0.25
    // gives ix = -1 and tx = 0.75.
    const auto fx = std::floor (x), fy = std::floor (y);
    const auto ix = (int) fx, iy = (int) fy;
    const auto tx = x - fx, ty = y - fy;
    const auto top = clampedAt (ix, iy) + (clampedAt (ix + 1, iy) - clampedAt (ix, iy)) * tx;
    const auto bottom = clampedAt (ix, iy + 1) + (clampedAt (ix + 1, iy + 1) - clampedAt (ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

void Field::boxPass (int radius, bool horizontal)
{
    const auto length = horizontal ? w : h;
    const auto lines = horizontal ? h : w;
    std::vector<float> line ((size_t) length);
    const auto norm = 1.0f / (float) (2 * radius + 1);

    for (int l = 0; l < lines; ++l)
    {
        const auto get = [&] (int i) { return horizontal ? clampedAt (i, l) : clampedAt (l, i); };

        // The window starts centred on -1: at radius 1 it holds -2..0, and step i = 0 adds 1 and
        // drops -2.
        float sum = 0.0f;
        for (int i = -radius - 1; i < radius; ++i)
            sum += get (i);

        for (int i = 0; i < length; ++i)
        {
            sum += get (i + radius) - get (i - radius - 1);
            line[(size_t) i] = sum * norm;
        }

        // Stored only after the whole line is summed, because the sliding window still needs the
        // old values behind i.
        for (int i = 0; i < length; ++i)
            (horizontal ? at (i, l) : at (l, i)) = line[(size_t) i];
    }
}

void Field::blur (float radius)
{
    // Three box passes approximate a gaussian of this radius.
    const auto box = std::max (0, juce::roundToInt (radius * 0.58f));
    // A radius of 0.8 rounds to 0 and changes nothing; 1.2 gives a box radius of 1.
    if (box == 0)
        return;

    for (int pass = 0; pass < 3; ++pass)
    {
        boxPass (box, true);
        boxPass (box, false);
    }
}

Field Field::blurred (float radius) const
{
    auto copy = *this;
    copy.blur (radius);
    return copy;
}

void Field::add (const Field& other, float amount)
{
    for (size_t i = 0; i < values.size(); ++i)
        values[i] += other.values[i] * amount;
}

void Field::multiply (const Field& other)
{
    for (size_t i = 0; i < values.size(); ++i)
        values[i] *= other.values[i];
}

void Field::blendTowards (const Field& mask, float level)
{
    // Value 2, level 10 and mask 0.25 give 4; a value above the level is pulled down likewise.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] += (level - values[i]) * mask.values[i];
}
} // namespace halvek::art

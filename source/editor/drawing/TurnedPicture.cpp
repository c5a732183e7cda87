/*
 * Turns an image by mapping the pixels of the target disc back onto the source and blending the
 * four source pixels around each spot. draw places the disc in device pixels, has turnInto fill
 * the member picture, and copies that to the screen. turnInto treats a row as cleared ends, two
 * soft rims and a whole middle, so only rim pixels need a square root of their own.
 */
#include "drawing/TurnedPicture.h"

#include "drawing/DeviceResolution.h"
#include "drawing/PackedPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace halvek
{
namespace
{
    // Beyond this, a row's fixed-point steps could leave the range of an int; our pictures are at
    // most 2048 pixels.
    constexpr int maxSourceSize = 8192;
} // namespace

void TurnedPicture::turnInto (juce::Image& picture, const juce::Image& source, juce::Rectangle<float> sourceArea,
                              juce::Rectangle<float> disc, float angle)
{
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (picture, juce::Image::BitmapData::writeOnly);
    // Pixels are handled as 32-bit words and a sample reads a two by two block, hence the limits
    // on stride and size. An empty disc would also divide by zero below.
    if (from.pixelStride != 4 || to.pixelStride != 4 || from.width < 2 || from.height < 2
        || std::max (from.width, from.height) > maxSourceSize || disc.isEmpty() || sourceArea.isEmpty())
    {
        picture.clear (picture.getBounds());
        return;
    }

    const auto radius = 0.5f * std::min (disc.getWidth(), disc.getHeight());
    const auto centre = disc.getCentre();

    // A picture pixel's centre, taken from the disc's centre and turned back, lands on the source
    // at (u, v), stepped along a row in 16.16 fixed point and kept where four pixels can be read.
    const auto c = std::cos (angle), s = std::sin (angle);
    const auto toSourceX = sourceArea.getWidth() / disc.getWidth(), toSourceY = sourceArea.getHeight() / disc.getHeight();
    const auto fixed = [] (float value) { return (int) std::lround (value * 65536.0f); };
    // Moving one pixel right shifts the source position by these amounts, so a row needs additions
    // rather than a fresh rotation per pixel.
    const auto ux = fixed (c * toSourceX), vx = fixed (-s * toSourceY);
    // The limit lies just short of the last column and row, so u >> 16 is at most width - 2 and
    // the neighbour beside or below can still be read.
    const auto maxU = (from.width - 1) * 65536 - 1, maxV = (from.height - 1) * 65536 - 1;
    const auto sample = [&] (int u, int v) {
        u = std::clamp (u, 0, maxU);
        v = std::clamp (v, 0, maxV);
        const auto* row0 = reinterpret_cast<const std::uint32_t*> (from.getPixelPointer (u >> 16, v >> 16));
        const auto* row1 = reinterpret_cast<const std::uint32_t*> (reinterpret_cast<const juce::uint8*> (row0) + from.lineStride);
        // The top eight bits of the fraction weigh the neighbours: 2.75 is 180224 in fixed point,
        // which gives pixel 2 and a weight of 192.
        return packed::bilinear (row0, row1, (u >> 8) & 255, (v >> 8) & 255);
    };

    for (int y = 0; y < to.height; ++y)
    {
        auto* out = reinterpret_cast<std::uint32_t*> (to.getLinePointer (y));
        const auto dy = (float) y + 0.5f - centre.y;
        const auto outerSquared = (radius + 0.5f) * (radius + 0.5f) - dy * dy;
        if (outerSquared <= 0.0f)
        {
            std::fill (out, out + to.width, 0u);
            continue;
        }

        // Pixels within half a pixel of the rim get the share of them inside the circle; those
        // further in are whole.
        const auto outer = std::sqrt (outerSquared);
        const auto first = std::clamp ((int) std::floor (centre.x - outer), 0, to.width);
        const auto end = std::clamp ((int) std::ceil (centre.x + outer), first, to.width);
        const auto innerSquared = (radius - 0.5f) * (radius - 0.5f) - dy * dy;
        auto wholeFirst = end, wholeEnd = end;
        if (innerSquared > 0.0f)
        {
            const auto inner = std::sqrt (innerSquared);
            // The clamps keep first <= wholeFirst <= wholeEnd <= end, even where the disc hangs
            // over the picture's edge; the three loops below depend on that order.
            wholeFirst = std::clamp ((int) std::ceil (centre.x - inner - 0.5f), first, end);
            wholeEnd = std::clamp ((int) std::floor (centre.x + inner - 0.5f) + 1, wholeFirst, end);
        }
        std::fill (out, out + first, 0u);
        std::fill (out + end, out + to.width, 0u);

        const auto dx = (float) first + 0.5f - centre.x;
        // Whole numbers in u and v mean source pixel centres, which lie at half positions in
        // sourceArea, hence the - 0.5.
        auto u = fixed ((c * dx + s * dy) * toSourceX + sourceArea.getCentreX() - 0.5f);
        auto v = fixed ((-s * dx + c * dy) * toSourceY + sourceArea.getCentreY() - 0.5f);
        const auto rim = [&] (int x) {
            const auto fromCentre = (float) x + 0.5f - centre.x;
            const auto inside = radius + 0.5f - std::sqrt (fromCentre * fromCentre + dy * dy);
            // A pixel centre exactly on the circle has inside = 0.5 and so a weight of 128 out of
            // 256.
            out[x] = packed::scaled (sample (u, v), (std::uint32_t) juce::jlimit (0, 256, juce::roundToInt (inside * 256.0f)));
        };

        // x, u and v carry on from one loop to the next, so u and v must step with x in all three.
        int x = first;
        for (; x < wholeFirst; ++x, u += ux, v += vx)
            rim (x);
        for (; x < wholeEnd; ++x, u += ux, v += vx)
            out[x] = sample (u, v);
        for (; x < end; ++x, u += ux, v += vx)
            rim (x);
    }
}

void TurnedPicture::draw (juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> disc, float angle)
{
    const auto scale = devicePixelScale (g);
    const auto onDevice = (disc * scale).getSmallestIntegerContainer();
    if (onDevice.isEmpty() || ! source.isValid())
        return;

    // The new picture needs no clearing, because turnInto writes every pixel of it.
    if (picture.getWidth() != onDevice.getWidth() || picture.getHeight() != onDevice.getHeight())
        picture = juce::Image (juce::Image::ARGB, onDevice.getWidth(), onDevice.getHeight(), false);

    // The disc keeps its fraction of a pixel within the picture: a left edge at 10.3 on the device
    // becomes 0.3 here, so slow movement stays smooth.
    turnInto (picture, source.getFormat() == juce::Image::ARGB ? source : source.convertedToFormat (juce::Image::ARGB),
              source.getBounds().toFloat(), disc * scale - onDevice.getPosition().toFloat(), angle);

    g.setOpacity (1.0f);
    drawAtDeviceResolution (g, picture, onDevice.toFloat() / scale);
}
} // namespace halvek

/*
 * Copies one image into another and lays up to eight weighted pictures over it. blendWeighted
 * first gathers the usable pictures with their weights as whole numbers from 1 to 256. It then
 * works row by row: the row of the under image is copied, and layRow blends each picture's part of
 * that row over the result so far, so the order of the pictures matters.
 */
#include "drawing/WeightedBlend.h"

#include "drawing/PackedPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define HALVEK_WEIGHTED_BLEND_SSE2 1
#endif

namespace halvek
{
namespace
{
    // One picture's row laid over the target's at a weight of 256, four pixels at a time where
    // the processor allows: the sun's film lays up to six such rows a frame.
    void layRow (std::uint32_t* out, const std::uint32_t* picture, int first, int end, std::uint32_t weight) noexcept
    {
        auto x = first;
       #if HALVEK_WEIGHTED_BLEND_SSE2
        const auto zero = _mm_setzero_si128();
        // Weights go up to 256, which needs 16-bit lanes; the largest product, 255 * 256 = 65280,
        // fits only as unsigned, so the shifts are logical ones.
        const auto weights = _mm_set1_epi16 ((short) weight);
        const auto full = _mm_set1_epi16 (256);
        const auto overWeighted = [&] (__m128i top, __m128i bottom) {
            top = _mm_srli_epi16 (_mm_mullo_epi16 (top, weights), 8);
            // Copies each pixel's alpha, the highest of its four lanes, into all four, so that
            // every channel below is dimmed by the same amount.
            const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (top, 0xff), 0xff);
            // Colours are premultiplied, so the top is simply added. At weight 128 a channel and
            // alpha of 200 become 100; a bottom of 80 becomes 80 * 156 >> 8 = 48, making 148.
            return _mm_add_epi16 (top, _mm_srli_epi16 (_mm_mullo_epi16 (bottom, _mm_sub_epi16 (full, alpha)), 8));
        };
        for (; x + 4 <= end; x += 4)
        {
            const auto top = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (picture + x));
            const auto bottom = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (out + x));
            const auto low = overWeighted (_mm_unpacklo_epi8 (top, zero), _mm_unpacklo_epi8 (bottom, zero));
            const auto high = overWeighted (_mm_unpackhi_epi8 (top, zero), _mm_unpackhi_epi8 (bottom, zero));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + x), _mm_packus_epi16 (low, high));
        }
       #endif
        // Finishes the last one to three pixels after the groups of four, or does the whole span
        // where SSE2 is not available.
        for (; x < end; ++x)
            out[x] = packed::over (packed::scaled (picture[x], weight), out[x]);
    }
} // namespace

void blendWeighted (juce::Image& target, const juce::Image& under, const WeightedPicture* pictures, size_t count)
{
    const auto fits = [&] (const juce::Image& picture) {
        return picture.getFormat() == juce::Image::ARGB && picture.getBounds() == target.getBounds();
    };
    // On a mismatch the target is left as it was, since the row copies below rely on equal sizes
    // and four-byte pixels.
    if (! fits (target) || ! fits (under))
        return;

    constexpr size_t maxLayers = 8;
    // The optionals let each BitmapData be built in place and stay open for all rows.
    std::array<std::optional<juce::Image::BitmapData>, maxLayers> layers;
    std::array<std::uint32_t, maxLayers> weights {};
    size_t used = 0;
    for (size_t i = 0; i < count && used < maxLayers; ++i)
    {
        // Rounding drops very faint pictures: 0.001 * 256 rounds to 0, so such a picture takes up
        // no layer.
        const auto weight = (std::uint32_t) juce::jlimit (0, 256, juce::roundToInt (pictures[i].weight * 256.0f));
        if (weight > 0 && pictures[i].picture != nullptr && fits (*pictures[i].picture))
        {
            layers[used].emplace (*pictures[i].picture, juce::Image::BitmapData::readOnly);
            weights[used++] = weight;
        }
    }

    const juce::Image::BitmapData from (under, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (target, juce::Image::BitmapData::writeOnly);

    // Only the disc the pictures fill is blended; outside it the target keeps what lies under.
    const auto radius = 0.5f * (float) std::min (to.width, to.height);
    for (int y = 0; y < to.height; ++y)
    {
        auto* out = reinterpret_cast<std::uint32_t*> (to.getLinePointer (y));
        // This must come before the layers, which read the row back as their bottom.
        std::memcpy (out, from.getLinePointer (y), (size_t) to.width * sizeof (std::uint32_t));

        const auto dy = (float) y + 0.5f - 0.5f * (float) to.height;
        // The extra pixel of radius keeps soft rims inside the span. In a 100 by 100 target, row 0
        // has dy = -49.5 and a half span of about 12.3, so columns 37 to 62 are blended.
        const auto halfSpan = std::sqrt (std::max (0.0f, (radius + 1.0f) * (radius + 1.0f) - dy * dy));
        const auto first = std::clamp ((int) std::floor (0.5f * (float) to.width - halfSpan), 0, to.width);
        const auto end = std::clamp ((int) std::ceil (0.5f * (float) to.width + halfSpan), first, to.width);
        for (size_t i = 0; i < used; ++i)
            layRow (out, reinterpret_cast<const std::uint32_t*> (layers[i]->getLinePointer (y)), first, end, weights[i]);
    }
}
} // namespace halvek

/*
 * Hides painted captions by refilling each region, row by row, with a blend of the colours just
 * outside its left and right edges. The backdrop may share its pixels with the image cache, so it
 * is copied before anything is written, and eraseRegion then works on that copy in place.
 */
#include "pictures/LabelErasure.h"

#include "layout/DesignCanvas.h"

#include <algorithm>

namespace halvek
{
namespace
{
    // A left-to-right ramp between the region's two neighbours, feathered over 5 pixels on
    // every border so the patch leaves no seam.
    void eraseRegion (juce::Image::BitmapData& pixels, const DesignSpan& span, float sx, float sy)
    {
        const auto x0 = juce::roundToInt ((float) span.xa * sx);
        const auto x1 = juce::roundToInt ((float) span.xb * sx);
        const auto y0 = juce::roundToInt ((float) span.ya * sy);
        const auto y1 = juce::roundToInt ((float) span.yb * sy);
        const auto n = x1 - x0;

        // The fill reads columns x0 - 1 and x1, so both must lie inside the picture; otherwise the
        // region is left as it is. Row y1 is not read and may equal the height.
        if (n <= 0 || x0 < 1 || x1 >= pixels.width || y0 < 0 || y1 > pixels.height)
            return;

        for (int y = y0; y < y1; ++y)
        {
            const auto left = pixels.getPixelColour (x0 - 1, y);
            const auto right = pixels.getPixelColour (x1, y);

            for (int x = x0; x < x1; ++x)
            {
                const auto k = x - x0;
                const auto fill = left.interpolatedWith (right, (float) k / (float) n);
                // Distance to the nearest border of the region. At 0 the old pixel stays, at 2 the
                // fill counts for 40 %, and from 5 on it replaces the old pixel.
                const auto d = std::min ({ k, x1 - 1 - x, y - y0, y1 - 1 - y });
                const auto old = pixels.getPixelColour (x, y);
                pixels.setPixelColour (x, y, old.interpolatedWith (fill, std::min ((float) d / 5.0f, 1.0f)));
            }
        }
    }
} // namespace

void eraseBackdropLabels (juce::Image& backdrop, int variantIndex)
{
    if (! backdrop.isValid())
        return;

    backdrop = backdrop.createCopy();

    // The regions begin with one per section in row order, so a page erases just the region at its
    // own index. An index past the last section makes first larger than last, and the loop does
    // nothing.
    const auto first = variantIndex < 0 ? 0 : variantIndex;
    const auto last = variantIndex < 0 ? erasureRegionCount - 1 : std::min (variantIndex, sectionCount - 1);
    const auto sx = (float) backdrop.getWidth() * 0.00048828125f;
    const auto sy = (float) backdrop.getHeight() / (float) designHeight;

    juce::Image::BitmapData pixels (backdrop, juce::Image::BitmapData::readWrite);
    for (int i = first; i <= last; ++i)
        eraseRegion (pixels, erasureRegions[i], sx, sy);
}
} // namespace halvek

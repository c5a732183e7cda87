/*
 * Cuts pieces out of larger pictures by rectangles given in design units. A sprite stays a view
 * into its sheet, while a section column gets pixels of its own.
 */
#include "pictures/ArtworkCuts.h"

#include "layout/DesignCanvas.h"

namespace halvek
{
juce::Image cutSprite (const juce::Image& sheet, int x, int y, int w, int h)
{
    const auto sx = (float) sheet.getWidth() * 0.00048828125f;
    const auto sy = (float) sheet.getHeight() / (float) designHeight;

    return sheet.getClippedImage ({ juce::roundToInt ((float) x * sx), juce::roundToInt ((float) y * sy),
                                    juce::roundToInt ((float) w * sx), juce::roundToInt ((float) h * sy) });
}

juce::Image cutSectionColumn (const juce::Image& backdrop, int row)
{
    const auto scale = juce::AffineTransform::scale ((float) backdrop.getWidth() / (float) designWidth,
                                                     (float) backdrop.getHeight() / (float) designHeight);
    const auto column = sectionColumnArea (row);
    // Rounds outwards, so a pixel the column only partly covers is kept: edges at 10.4 and 20.2
    // become 10 and 21.
    const auto area = juce::Rectangle<float> ((float) column.x, (float) column.y, (float) column.w, (float) column.h)
                          .transformedBy (scale)
                          .getSmallestIntegerContainer();

    // A clipped image alone would keep the whole backdrop in memory for as long as the column is
    // held.
    return backdrop.getClippedImage (area).createCopy();
}
} // namespace halvek

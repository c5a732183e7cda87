/*
 * Keeps film frames at one square size, rescaling each when it is first asked for. setSize comes
 * first, and a changed size empties both films and the blend picture.
 */
#include "pictures/SunFilmAtSize.h"

#include <algorithm>

namespace halvek
{
void SunFilmAtSize::setSize (int pixels)
{
    pixels = juce::jlimit (1, filmFrameSize, pixels);
    if (pixels == size)
        return;

    size = pixels;
    pale = {};
    footage = {};
    blend = juce::Image (juce::Image::ARGB, size, size, true);
}

const juce::Image& SunFilmAtSize::frame (Film film, int index, const juce::Image& source)
{
    auto& slot = (film == Film::pale ? pale : footage)[(size_t) index];

    // A filled slot ignores its source until the size changes. A source that already has the right
    // width is shared, not copied.
    if (slot.isNull() && source.isValid())
        slot = source.getWidth() == size ? source : source.rescaled (size, size, juce::Graphics::highResamplingQuality);

    return slot;
}
} // namespace halvek

#pragma once

#include "pictures/SunImages.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace halvek
{
// The sun's films at the size its disc is drawn in device pixels, each frame rescaled when it is
// first shown at that size, and the picture their layers are blended into. Blending at the
// disc's size rather than the films' own makes a small sun cheap to animate.
class SunFilmAtSize
{
public:
    enum class Film
    {
        pale,
        footage
    };

    // Frames of another size are dropped; never larger than the films themselves.
    void setSize (int pixels);
    int getSize() const noexcept { return size; }

    const juce::Image& frame (Film film, int index, const juce::Image& source);

    // The picture the layers are blended into, at the current size.
    juce::Image& blendPicture() noexcept { return blend; }

private:
    int size = 0;
    std::array<juce::Image, filmFrameCount> pale, footage;
    juce::Image blend;
};
} // namespace halvek

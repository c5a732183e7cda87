#include "Materials.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
void paintThrough (juce::Image& image, const Field& mask, juce::Rectangle<int> area,
                   const std::function<juce::Colour (int x, int y)>& colourAt)
{
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto cover = mask.at (x, y);
            if (cover <= 0.0f)
                continue;

            const auto under = pixels.getPixelColour (x, y);
            const auto over = colourAt (x, y);
            pixels.setPixelColour (x, y, under.interpolatedWith (over, std::min (1.0f, cover)).withAlpha (std::max (under.getFloatAlpha(), cover * over.getFloatAlpha())));
        }
}

juce::Colour scaled (juce::Colour c, float factor)
{
    return juce::Colour::fromFloatRGBA (c.getFloatRed() * factor, c.getFloatGreen() * factor, c.getFloatBlue() * factor, c.getFloatAlpha());
}

juce::Colour brushedMetal (const Noise& noise, juce::Colour base, int x, int y, float strength)
{
    const auto streak = noise.value ((float) x * 0.012f, (float) y * 0.9f) * 0.6f
                        + noise.value ((float) x * 0.05f, (float) y * 2.3f, 3.0f) * 0.4f;
    const auto sheen = noise.fractal ((float) x * 0.002f, (float) y * 0.01f, 7.0f, 3);
    return scaled (base, 1.0f + strength * streak + 0.5f * strength * sheen);
}

juce::Colour spunMetal (const Noise& noise, juce::Colour base, float dx, float dy, float strength)
{
    const auto r = std::sqrt (dx * dx + dy * dy);
    const auto rings = noise.value (r * 1.7f, 0.5f, 11.0f) * 0.7f + noise.value (r * 0.31f, 4.5f, 2.0f) * 0.3f;
    return scaled (base, 1.0f + strength * rings);
}

juce::Colour mottled (const Noise& noise, juce::Colour base, int x, int y, float scale, float strength)
{
    return scaled (base, 1.0f + strength * noise.fractal ((float) x * scale, (float) y * scale, 1.0f, 5));
}

juce::Colour walnut (const Noise& noise, int x, int y)
{
    const auto warp = noise.fractal ((float) x * 0.004f, (float) y * 0.02f, 2.0f, 3) * 6.0f;
    const auto grain = std::sin (((float) y * 0.55f + warp) * 1.7f) * 0.5f + 0.5f;
    const auto pores = noise.value ((float) x * 0.3f, (float) y * 1.5f, 9.0f);
    const auto f = 0.78f + 0.2f * grain + 0.08f * pores;
    return scaled (juce::Colour (0xff4a2c1b), f);
}
} // namespace halvek::art

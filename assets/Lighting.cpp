/*
 * Relights an image in place from a height field. Each pixel's slope becomes a surface normal,
 * which gives a diffuse shade and a highlight; occlusion and a cast shadow can darken the shade
 * further. The shade multiplies the existing colour while the highlight is added afterwards, so
 * even black areas can gleam. Alpha passes through unchanged.
 */
#include "Lighting.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
void lightSurface (juce::Image& image, const Field& height, const Lighting& lighting, const Field* gloss)
{
    // With the term switched off, a 1 by 1 field stands in and the blur is skipped. The loop reads
    // it only under the same test, so both conditions must change together.
    const auto occluder = lighting.occlusion > 0.0f ? height.blurred (lighting.occlusionRadius) : Field (1, 1);
    const auto caster = lighting.shadow > 0.0f ? height.blurred (lighting.shadowSoftness) : Field (1, 1);
    // The light's direction within the image plane, scaled to a length in pixels: a reach of 8
    // gives about (-4.7, -6.5), up and to the left.
    const auto towardsLight = juce::Point<float> (keyLight.x, keyLight.y) / std::hypot (keyLight.x, keyLight.y) * lighting.shadowReach;
    const auto hr = lighting.highlight.getFloatRed(), hg = lighting.highlight.getFloatGreen(), hb = lighting.highlight.getFloatBlue();

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto gx = (height.clampedAt (x + 1, y) - height.clampedAt (x - 1, y)) * 0.5f * lighting.relief;
            const auto gy = (height.clampedAt (x, y + 1) - height.clampedAt (x, y - 1)) * 0.5f * lighting.relief;
            const auto n = normalised ({ -gx, -gy, 1.0f });

            // Dividing by keyLight.z makes level ground come out at exactly 1, so flat areas keep
            // their albedo and slopes facing the light go above it.
            const auto lambert = std::max (0.0f, dot (n, keyLight)) / keyLight.z;
            auto shade = 1.0f - lighting.diffuse + lighting.diffuse * lambert;

            if (lighting.occlusion > 0.0f)
                shade *= juce::jlimit (0.35f, 1.0f, 1.0f - lighting.occlusion * std::max (0.0f, occluder.at (x, y) - height.at (x, y)));

            if (lighting.shadow > 0.0f)
            {
                const auto blocking = caster.sample ((float) x + towardsLight.x, (float) y + towardsLight.y) - height.at (x, y);
                shade *= juce::jlimit (0.3f, 1.0f, 1.0f - lighting.shadow * std::max (0.0f, blocking));
            }

            auto highlight = lighting.specular * std::pow (std::max (0.0f, dot (n, keyHalfway)), lighting.shininess);
            if (gloss != nullptr)
                highlight *= gloss->at (x, y);

            const auto c = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (c.getFloatRed() * shade + highlight * hr,
                                                                    c.getFloatGreen() * shade + highlight * hg,
                                                                    c.getFloatBlue() * shade + highlight * hb,
                                                                    c.getFloatAlpha()));
        }
}
} // namespace halvek::art

/*
 * Paints the logo from one coverage field holding both mark and lettering. A blurred copy of that
 * field drives a brown halo on black, the sharp copy lays the ink over it, and the photo finish
 * goes on last so that its noise covers ink and background alike.
 */
#include "drawing/BrandMark.h"
#include "drawing/PanelFont.h"
#include "Field.h"
#include "Painters.h"
#include "PhotoFinish.h"
#include "TextLock.h"

namespace halvek::art
{
// The maker's logo as photographed for print: the mark over "Kestrune", warm light on black.
juce::Image paintMakerLogo()
{
    constexpr int w = 627, h = 494;
    const Noise noise (0x10603u);
    juce::Image logo (juce::Image::RGB, w, h, true, juce::SoftwareImageType());

    const auto draw = [] (juce::Graphics& g) {
        drawBrandMark (g, { 216.0f, 64.0f, 230.0f, 230.0f }, juce::Colours::white);
        g.setFont (makePanelFont (92.0f).withExtraKerningFactor (0.02f));
        g.drawText ("Kestrune", juce::Rectangle<int> (0, 318, w, 112), juce::Justification::centred);
    };
    // The lambda limits the lock to the drawing of the text; it is released before the slower work
    // on the pixels.
    const auto letters = [&] {
        const std::scoped_lock lock (textMutex());
        return Field::coverage (w, h, draw);
    }();
    const auto glow = letters.blurred (26.0f);

    {
        juce::Image::BitmapData pixels (logo, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Brightness falls from 1.0 on the top row to just over 0.88 on the bottom one.
                const auto sheen = 0.88f + 0.12f * (1.0f - (float) y / (float) h);
                const auto ink = juce::Colour::fromFloatRGBA (0.97f * sheen, 0.88f * sheen, 0.70f * sheen, 1.0f);
                const auto halo = juce::Colour::fromFloatRGBA (0.16f, 0.09f, 0.03f, 1.0f).interpolatedWith (juce::Colours::black, 1.0f - glow.at (x, y));
                pixels.setPixelColour (x, y, halo.interpolatedWith (ink, letters.at (x, y)));
            }
    }

    addPhotoFinish (logo, noise, 0.3f, 0.012f);
    return logo;
}
} // namespace halvek::art

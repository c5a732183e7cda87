#include "drawing/TurnedPicture.h"
#include "faces/SectionArt.h"

#include <algorithm>

namespace halvek
{
// Two reels that turn with the music and two lamps that glow with its level and beat.
void paintTapeArt (juce::Graphics& g, const SectionArtScene& scene)
{
    const auto v = scene.amount, e = scene.enabled;
    const auto& a = scene.animation;
    auto& pictures = scene.pictures;

    for (int k = 0; k < 2; ++k)
    {
        // Both reels turn in a square of the second tile's size.
        const auto reel = scene.mapDesign ({ reelAreas[k].x, reelAreas[k].y, reelAreas[1].w, reelAreas[1].h }).toFloat();
        pictures.turnedReels[k].draw (g, pictures.reelSprites[k], reel, a.tapeAngle);
    }

    const auto lit = juce::jlimit (0.0f, 1.0f, (0.42f * a.pulseGlow + 0.58f * a.signalGlow) * v * 1.8f) * e;

    for (const auto centreX : tapeLampCentreX)
    {
        const auto lamp = scene.mapDesign ({ centreX - tapeLampSize / 2, tapeLampTop, tapeLampSize, tapeLampSize }).toFloat();
        const auto core = 0.19f * lamp.getWidth();

        // A dark core behind the lamp glass.
        g.setColour (juce::Colour (0xff362719).withAlpha (e));
        g.fillEllipse (lamp.getX() + core, lamp.getY() + core, std::max (0.0f, lamp.getWidth() - 2.0f * core),
                       std::max (0.0f, lamp.getHeight() - 2.0f * core));
        g.setOpacity (e);
        g.drawImage (pictures.lampUnlit, lamp, juce::RectanglePlacement::stretchToFit);
        g.setOpacity (lit);
        g.drawImage (pictures.lampLit, lamp, juce::RectanglePlacement::stretchToFit);
    }
}
} // namespace halvek

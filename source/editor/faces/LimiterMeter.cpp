#include "faces/LimiterMeter.h"

#include "TamselEditor.h"

namespace halvek
{
float meterSegmentLight (int segment, float grShown, float onLevel)
{
    const auto lit = juce::jlimit (0.0f, 1.0f, 2.1f * grShown) * (float) meterSegments * onLevel;
    const auto a = lit - (float) segment;
    return a > 0.0f ? std::min (1.0f, a) : 0.0f;
}

void TamselEditor::paintLimiterMeter (juce::Graphics& g)
{
    const auto m = limiterMeterBounds.toFloat();
    const auto onLevel = limiterSwitch.onLevel;

    g.setColour (juce::Colour (0xff382519));
    g.fillRoundedRectangle (m, 7.0f);

    const auto xc = m.getCentreX();
    const auto y0 = m.getY() + 0.07f * m.getHeight();
    const auto columnHeight = std::max (0.0f, 0.86f * m.getHeight());
    const auto pitch = columnHeight / (float) meterSegments;
    const auto yb = y0 + columnHeight;
    const auto& unlit = pictures.segmentUnlitScaled;

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (limiterMeterBounds);

    for (int k = 0; k < meterSegments; ++k)
    {
        const auto ix = juce::roundToInt (xc - (float) unlit.getWidth() / 2.0f);
        const auto iy = juce::roundToInt (yb - ((float) k + 0.5f) * pitch - (float) unlit.getHeight() / 2.0f);

        g.setOpacity (0.45f + 0.55f * onLevel);
        g.drawImageAt (unlit, ix, iy);

        if (const auto light = meterSegmentLight (k, animation.grShown, onLevel); light > 0.0f)
        {
            g.setOpacity (light);
            g.drawImageAt (k == meterSegments - 1 ? pictures.segmentRedScaled : pictures.segmentLitScaled, ix, iy);
        }
    }
}
} // namespace halvek

/*
 * Draws the limiter's gain reduction as a column of cells lit from the bottom up.
 * paintLimiterMeter lays an unlit cell at every position and covers it with a lit one at the
 * strength meterSegmentLight returns, so a partly lit segment is a blend of the two.
 */
#include "faces/LimiterMeter.h"

#include "TamselEditor.h"

namespace halvek
{
float meterSegmentLight (int segment, float grShown, float onLevel)
{
    // With the limiter on, a grShown of 0.25 gives 0.525 x 14 = 7.35: segments 0 to 6 are full,
    // segment 7 is at 0.35 and the rest stay dark.
    const auto lit = juce::jlimit (0.0f, 1.0f, 2.1f * grShown) * (float) meterSegments * onLevel;
    const auto a = lit - (float) segment;
    return a > 0.0f ? std::min (1.0f, a) : 0.0f;
}

void TamselEditor::paintLimiterMeter (juce::Graphics& g)
{
    // Comes before the cell size and the scaled segment pictures are read below.
    pictures.prepareMeterCells (limiterMeterBounds, devicePixelScale (g));

    const auto m = limiterMeterBounds.toFloat();
    const auto onLevel = limiterSwitch.onLevel;

    g.setColour (juce::Colour (0xff382519));
    g.fillRoundedRectangle (m, 7.0f);

    const auto xc = m.getCentreX();
    const auto y0 = m.getY() + 0.07f * m.getHeight();
    const auto columnHeight = std::max (0.0f, 0.86f * m.getHeight());
    const auto pitch = columnHeight / (float) meterSegments;
    const auto yb = y0 + columnHeight;
    const auto cell = pictures.meterCellSize.toFloat();

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (limiterMeterBounds);

    for (int k = 0; k < meterSegments; ++k)
    {
        // Segment 0 is centred half a pitch above the column's foot. Rounding the corner keeps
        // cells on whole editor pixels.
        const juce::Rectangle<float> place ((float) juce::roundToInt (xc - cell.x / 2.0f),
                                            (float) juce::roundToInt (yb - ((float) k + 0.5f) * pitch - cell.y / 2.0f), cell.x,
                                            cell.y);

        g.setOpacity (0.45f + 0.55f * onLevel);
        drawAtDeviceResolution (g, pictures.segmentUnlitScaled, place);

        if (const auto light = meterSegmentLight (k, animation.grShown, onLevel); light > 0.0f)
        {
            g.setOpacity (light);
            // The top segment is the red one; it starts to light once grShown passes about 0.442.
            drawAtDeviceResolution (g, k == meterSegments - 1 ? pictures.segmentRedScaled : pictures.segmentLitScaled, place);
        }
    }
}
} // namespace halvek

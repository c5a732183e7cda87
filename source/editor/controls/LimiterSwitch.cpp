/*
 * Paints a two-state key from two eased levels: onLevel blends the off colours towards the on
 * colours, and pressGlow sinks the cap into its plate. A press sets pressGlow to full and asks for
 * a repaint; nothing in these methods lowers it again.
 */
#include "controls/LimiterSwitch.h"

#include "drawing/PanelFont.h"

namespace halvek::tamsel
{
namespace
{
    juce::Rectangle<float> plateBounds (float width, float height)
    {
        return { 0.7f, 0.7f, std::max (width - 1.4f, 0.0f), std::max (height - 1.4f, 0.0f) };
    }

    juce::Colour between (juce::uint32 off, juce::uint32 on, float level)
    {
        return juce::Colour (off).interpolatedWith (juce::Colour (on), level);
    }
} // namespace

void LimiterSwitch::buttonStateChanged()
{
    // Hover and release arrive here too, and only the change to down may light the glow.
    if (! isDown())
        return;

    pressGlow = 1.0f;
    repaint();
}

// Pressing shrinks the cap and drops it. A 40 x 20 switch has a 38.6 x 18.6 plate at (0.7, 0.7);
// at depth 1 the inset is 2, so the cap is 34.6 x 14.6 at (2.7, 3.9) and ends at 18.5, still above
// the plate's lower edge at 19.3.
juce::Rectangle<float> LimiterSwitch::capBounds (float width, float height, float pressDepth)
{
    const auto plate = plateBounds (width, height);
    const auto inset = 1.5f + 0.5f * pressDepth;
    return { plate.getX() + inset, plate.getY() + inset + 1.2f * pressDepth,
             std::max (plate.getWidth() - 2.0f * inset, 0.0f), std::max (plate.getHeight() - 2.0f * inset, 0.0f) };
}

void LimiterSwitch::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto t = onLevel;
    const auto plate = plateBounds (w, h);
    const auto radius = 0.21f * plate.getHeight();
    // A held key stays at least 0.45 sunk, even once pressGlow has fallen below that.
    const auto cap = capBounds (w, h, std::max (pressGlow, down ? 0.45f : 0.0f));

    g.setColour (juce::Colour (0xff20140c));
    g.fillRoundedRectangle (plate, radius);

    g.setGradientFill (juce::ColourGradient (between (0xff544a3f, 0xff98704a, t), 0.0f, cap.getY(),
                                             juce::Colour (0xff25211e), 0.0f, cap.getBottom(), false));
    g.fillRoundedRectangle (cap, 0.75f * radius);

    g.setColour (between (0xff817266, 0xffffc270, t));
    g.drawRoundedRectangle (cap.getX() + 0.35f, cap.getY() + 0.35f, std::max (cap.getWidth() - 0.7f, 0.0f),
                            std::max (cap.getHeight() - 0.7f, 0.0f), 0.7f * radius, highlighted ? 0.9f : 0.55f);

    // The 1.6 is half the lamp's 3.2 width. The halo shares the lamp's centre, and its gradient
    // radius of 4.8 is half its 9.6 width, so it fades out just at its rim.
    const auto lx = cap.getX() + 0.17f * cap.getWidth() - 1.6f;
    const auto ly = cap.getY() + 0.5f * cap.getHeight() - 1.6f;
    const juce::Point<float> lampCentre (lx + 1.6f, ly + 1.6f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffbb55).withAlpha (0.55f * t), lampCentre,
                                             juce::Colour (0x00ff9f35), lampCentre.translated (4.8f, 0.0f), true));
    g.fillEllipse (lx - 3.2f, ly - 3.2f, 9.6f, 9.6f);

    g.setColour (between (0xff645342, 0xffffd484, t));
    g.fillEllipse (lx, ly, 3.2f, 3.2f);

    g.setColour (between (0xffc8beb1, 0xffffe0a4, t));
    g.setFont (makePanelFont (0.66f * cap.getHeight()));
    g.drawText (getToggleState() ? "ON" : "OFF",
                juce::Rectangle<float> (cap.getX() + 0.18f * cap.getWidth(), cap.getY(),
                                        std::max (0.82f * cap.getWidth(), 0.0f), cap.getHeight()),
                juce::Justification::centred, true);
}
} // namespace halvek::tamsel

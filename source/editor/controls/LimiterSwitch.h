#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvek::tamsel
{
// The limiter's on/off key: a cap with a lamp and an ON/OFF legend. The legend follows the
// toggle state at once; the colours follow the eased onLevel.
class LimiterSwitch : public juce::ToggleButton
{
public:
    // The glow answers a hand on the key: host automation also "clicks" a button through its
    // attachment, and must not light it.
    void buttonStateChanged() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    // The cap inside a switch of this size, sunk by a press depth of 0..1.
    static juce::Rectangle<float> capBounds (float width, float height, float pressDepth);

    float onLevel = 0.0f;
    float pressGlow = 0.0f;
};
} // namespace halvek::tamsel

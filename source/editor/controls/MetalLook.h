#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvek::tamsel
{
// Labels carrying this property are drawn as engraved value text.
inline const juce::Identifier tamselPercentProperty { "tamsel-percent" };

// Draws the dials from the knob photograph, the limiter faders and engraved value labels;
// everything else is the framework's V4 look.
class MetalLook : public juce::LookAndFeel_V4
{
public:
    ~MetalLook() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    juce::Label* createSliderTextBox (juce::Slider& slider) override;

    juce::Image faderCapImage;
    float limiterOnLevel = 0.0f;
};
} // namespace halvek::tamsel

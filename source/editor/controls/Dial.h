#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::tamsel
{
// A rotary knob. A section dial is two controls in one: a drag sets the amount, a click or
// Space switches the section; INPUT and OUTPUT (no switch parameter) are plain knobs.
class Dial : public juce::Slider
{
public:
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // Flips the section from the parameter's own value, so fast repeated clicks alternate.
    void toggleSection();

    bool isSectionDial() const noexcept { return enabledParameter != nullptr; }

    static juce::String percentText (double value);
    static double percentFromText (const juce::String& text);
    static juce::String decibelText (double value);

    juce::RangedAudioParameter* enabledParameter = nullptr;
    juce::Image knobImage;
    juce::Component::SafePointer<juce::Component> valueLabel;
    juce::Rectangle<float> knobArea;
    float enabledLevel = 1.0f;
    float pressGlow = 0.0f;
    float shownValue = 0.0f;
    float shownProportion = 0.0f;
    bool pressed = false;
    bool dragging = false;
};
} // namespace halvek::tamsel

#include "controls/Dial.h"

#include "NumberText.h"

namespace halvek::tamsel
{
namespace
{
    // Travel under this many pixels keeps a press a click.
    constexpr int clickSlop = 4;
} // namespace

void Dial::mouseDown (const juce::MouseEvent& event)
{
    pressed = event.mods.isLeftButtonDown();

    if (pressed)
    {
        pressGlow = std::max (pressGlow, 0.28f);
        repaint();
    }

    // A section dial cannot tell a click from a drag yet, so the slider hears nothing so far.
    if (! isSectionDial())
        juce::Slider::mouseDown (event);
}

void Dial::mouseDrag (const juce::MouseEvent& event)
{
    if (! isSectionDial())
    {
        juce::Slider::mouseDrag (event);
        return;
    }

    if (! pressed)
        return;

    if (! dragging)
    {
        if (event.getDistanceFromDragStart() < clickSlop)
            return;

        // Start the slider's drag where the button went down, so the amount does not jump.
        juce::Slider::mouseDown (event.withNewPosition (event.mouseDownPosition));
        dragging = true;
    }

    juce::Slider::mouseDrag (event);
}

void Dial::mouseUp (const juce::MouseEvent& event)
{
    if (! isSectionDial() || dragging)
    {
        juce::Slider::mouseUp (event);
    }
    else if (pressed)
    {
        pressGlow = std::max (pressGlow, 0.76f);
        toggleSection();
        repaint();
    }

    pressed = false;
    dragging = false;
}

bool Dial::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (isSectionDial() && key.getKeyCode() == juce::KeyPress::spaceKey
        && ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()))
    {
        toggleSection();
        return true;
    }

    return juce::Slider::keyPressed (key);
}

void Dial::toggleSection()
{
    if (enabledParameter == nullptr)
        return;

    enabledParameter->beginChangeGesture();
    enabledParameter->setValueNotifyingHost (enabledParameter->getValue() < 0.5f ? 1.0f : 0.0f);
    enabledParameter->endChangeGesture();
}

juce::String Dial::percentText (double value)
{
    return juce::String (juce::roundToInt (value * 100.0)) + " %";
}

double Dial::percentFromText (const juce::String& text)
{
    return withBoundedExponents (text).getDoubleValue() / 100.0;
}

juce::String Dial::decibelText (double value)
{
    return juce::String (value, 1) + " dB";
}
} // namespace halvek::tamsel

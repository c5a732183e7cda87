#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace halvek
{
// Tells when a hand touches a component or any of its children: a press, a drag, a release or
// the wheel. Registered as a mouse listener; it handles nothing itself.
class InteractionWatch : public juce::MouseListener
{
public:
    explicit InteractionWatch (std::function<void()> onTouch) : touched (std::move (onTouch)) {}

    void mouseDown (const juce::MouseEvent&) override { touched(); }
    void mouseDrag (const juce::MouseEvent&) override { touched(); }
    void mouseUp (const juce::MouseEvent&) override { touched(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { touched(); }

private:
    std::function<void()> touched;
};
} // namespace halvek

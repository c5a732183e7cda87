#pragma once

#include <CorvaneFinish.h>
#include <TamselEditor.h>
#include <host/OwnedEditor.h>

#include <map>
#include <memory>

namespace halvek::test
{
// A processor of one variant with its real editor, created the way a host asks for it.
struct EditorHarness
{
    explicit EditorHarness (int variantIndex);
    ~EditorHarness();

    juce::RangedAudioParameter& parameter (const char* id);

    // What the editor shows, painted through its own component tree, at this many device pixels
    // per editor pixel.
    juce::Image render (float scale = 1.0f);

    CorvaneFinish processor;
    host::OwnedEditor owned;
    TamselEditor& editor;
};

// Begin and end gestures and value changes of every parameter, as a host hears them.
class GestureLog : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureLog (juce::AudioProcessor& processor);
    ~GestureLog() override;

    int begins (const juce::RangedAudioParameter& parameter) const;
    int ends (const juce::RangedAudioParameter& parameter) const;
    int changes (const juce::RangedAudioParameter& parameter) const;

private:
    void parameterValueChanged (int index, float) override;
    void parameterGestureChanged (int index, bool starting) override;

    juce::AudioProcessor& processor;
    std::map<int, int> beginCount, endCount, changeCount;
};

// Real mouse events for a component, in its own coordinates, as the framework builds them.
struct MousePress
{
    juce::Component& target;
    juce::Point<float> down;
    juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier;
    int clicks = 1;

    juce::MouseEvent at (juce::Point<float> position, bool dragged = false) const;
    void press() const;
    void dragTo (juce::Point<float> position) const;
    void release (juce::Point<float> position) const;
    void click() const;
};
} // namespace halvek::test

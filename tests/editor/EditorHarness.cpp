/*
 * Lets tests drive a real editor and observe it from outside. The harness makes a processor, opens
 * its editor and hands out parameters and snapshots; the log counts parameter callbacks by index;
 * a mouse press calls a component's handlers directly, so their effects are there when the call
 * returns. A log has to be destroyed before the processor it listens to.
 */
#include "EditorHarness.h"

namespace halvek::test
{
// Relies on the declaration order of the members: the editor is opened on a finished processor,
// and the cast throws if the editor is of another type.
EditorHarness::EditorHarness (int variantIndex)
    : processor (variantIndex),
      owned (host::openEditor (processor)),
      editor (dynamic_cast<TamselEditor&> (*owned))
{
}

EditorHarness::~EditorHarness()
{
    owned.reset();
}

// The id must be one the processor has, since the lookup returns null for others.
juce::RangedAudioParameter& EditorHarness::parameter (const char* id)
{
    return *processor.getParameterState().getParameter (id);
}

juce::Image EditorHarness::render (float scale)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
}

GestureLog::GestureLog (juce::AudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

GestureLog::~GestureLog()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

int GestureLog::begins (const juce::RangedAudioParameter& parameter) const
{
    // Looking up with find adds no entry, so a parameter not heard from reads as 0.
    const auto found = beginCount.find (parameter.getParameterIndex());
    return found == beginCount.end() ? 0 : found->second;
}

int GestureLog::ends (const juce::RangedAudioParameter& parameter) const
{
    const auto found = endCount.find (parameter.getParameterIndex());
    return found == endCount.end() ? 0 : found->second;
}

int GestureLog::changes (const juce::RangedAudioParameter& parameter) const
{
    const auto found = changeCount.find (parameter.getParameterIndex());
    return found == changeCount.end() ? 0 : found->second;
}

void GestureLog::parameterValueChanged (int index, float)
{
    ++changeCount[index];
}

void GestureLog::parameterGestureChanged (int index, bool starting)
{
    ++(starting ? beginCount : endCount)[index];
}

juce::MouseEvent MousePress::at (juce::Point<float> position, bool dragged) const
{
    const auto now = juce::Time::getCurrentTime();
    // The press time is also now, so an event reports no time held, however long ago press() was
    // called.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             buttons,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             now,
             down,
             now,
             clicks,
             dragged };
}

void MousePress::press() const
{
    target.mouseDown (at (down));
}

void MousePress::dragTo (juce::Point<float> position) const
{
    target.mouseDrag (at (position, true));
}

// A position other than the press point marks the release as the end of a drag.
void MousePress::release (juce::Point<float> position) const
{
    // The framework reports a release with the buttons that were down before it.
    target.mouseUp (at (position, position != down));
}

void MousePress::click() const
{
    press();
    release (down);
}
} // namespace halvek::test

/*
 * Keeps undo, the A/B slots and the preset in use as whole snapshots, not as differences. Actions
 * from the menu build the wanted state and pass it to change(), which applies and records it; a
 * gesture on a control has already changed the parameters, so it is only recorded, between its
 * start and its end. The position counts the steps now in effect: those before it can be undone,
 * those from it on redone.
 */
#include "EditSession.h"

namespace halvek
{
namespace
{
    juce::String slotName (EditSession::Slot slot) { return slot == EditSession::Slot::a ? "A" : "B"; }
} // namespace

EditSession::EditSession (juce::AudioProcessor& processorToFollow) : processor (processorToFollow)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

EditSession::~EditSession()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

EditSession::State EditSession::current() const
{
    return { ParameterSnapshot::of (processor), active, otherSlot, presetName, presetSettings };
}

void EditSession::restore (const State& state)
{
    // Our own gestures set the values: none of them is a step of its own.
    const juce::ScopedValueSetter<bool> ours (restoring, true);
    state.parameters.applyTo (processor);
    active = state.active;
    otherSlot = state.other;
    presetName = state.preset;
    presetSettings = state.presetSettings;
}

// A new step discards whatever could still be redone. With 5 steps and position 3, steps 3 and 4
// go, the new one is added, and size and position are both 4. Beyond historyDepth the oldest step
// is dropped.
void EditSession::record (const juce::String& name, const State& before, const State& after)
{
    steps.erase (steps.begin() + (std::ptrdiff_t) position, steps.end());
    steps.push_back ({ name, before, after });
    if (steps.size() > historyDepth)
        steps.erase (steps.begin());
    position = steps.size();
}

void EditSession::change (const juce::String& name, State after)
{
    const auto before = current();
    restore (after);
    // The state is taken afresh, not copied from after, so the step holds the values the
    // parameters really took.
    record (name, before, current());
}

void EditSession::loadPreset (const juce::String& name, const ParameterSnapshot& settings)
{
    auto after = current();
    after.parameters = settings;
    after.preset = name;
    after.presetSettings = settings;
    change ("Load " + name, std::move (after));
}

void EditSession::markPreset (const juce::String& name)
{
    presetName = name;
    presetSettings = ParameterSnapshot::of (processor);
}

juce::String EditSession::currentPreset() const
{
    return presetName.isNotEmpty() && ParameterSnapshot::of (processor) == presetSettings ? presetName : juce::String();
}

juce::String EditSession::nextUndo() const
{
    return canUndo() ? steps[position - 1].name : juce::String();
}

juce::String EditSession::nextRedo() const
{
    return canRedo() ? steps[position].name : juce::String();
}

void EditSession::undo()
{
    if (! canUndo())
        return;
    --position;
    restore (steps[position].before);
}

void EditSession::redo()
{
    if (! canRedo())
        return;
    restore (steps[position].after);
    ++position;
}

void EditSession::switchTo (Slot slot)
{
    if (slot == active)
        return;

    auto after = current();
    after.active = slot;
    // The settings being left must be stored before the next line replaces them.
    after.other = after.parameters;
    after.parameters = otherSlot.value_or (after.parameters);
    change ("Switch to " + slotName (slot), std::move (after));
}

void EditSession::copySlot (Slot from, Slot to)
{
    if (from == to)
        return;

    auto after = current();
    // Copying from the active slot fills the other without changing the sound. Copying the other
    // way replaces the settings in use, or keeps them if that slot was never filled.
    if (from == active)
        after.other = after.parameters;
    else
        after.parameters = otherSlot.value_or (after.parameters);
    change ("Copy " + slotName (from) + " to " + slotName (to), std::move (after));
}

void EditSession::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (restoring)
        return;

    if (gestureIsStarting)
    {
        // Overlapping gestures become one step, which starts with the first and bears its
        // parameter's name.
        if (openGestures++ == 0)
        {
            gestureStart = current();
            gestureName = "Change " + processor.getParameters()[parameterIndex]->getName (64);
        }
        return;
    }

    // The count is lowered only when it is above zero, so an end without a start is ignored. Only
    // the last gesture to end goes further.
    if (openGestures == 0 || --openGestures > 0 || ! gestureStart.has_value())
        return;

    const auto after = current();
    // Touching a control without changing a value leaves no step.
    if (after.parameters != gestureStart->parameters)
        record (gestureName, *gestureStart, after);
    gestureStart.reset();
}
} // namespace halvek

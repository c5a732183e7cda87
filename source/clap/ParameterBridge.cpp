/*
 * Carries parameter changes both ways between the host and the processor, with values from 0 to 1
 * on the host's side. A host event goes through applyHostEvent(), which sets the value at once and
 * marks a bit; deliverHostChanges() later informs the framework's listeners. Changes made in the
 * editor arrive as listener callbacks, wait in editorQueue and leave as CLAP events through
 * collectEditorChanges(). An entry's position serves as both the host's parameter index and its
 * bit number, so the order must stay fixed after construction.
 */
#include "ParameterBridge.h"

#include "ParameterIds.h"

#include <cstring>

namespace halvek::clap
{
ParameterBridge::ParameterBridge (juce::AudioProcessorValueTreeState& state, juce::AudioProcessorParameter& bypass,
                                  std::function<void()> onEditorChangeIn)
    : onEditorChange (std::move (onEditorChangeIn))
{
    for (auto* parameter : state.processor.getParameters())
    {
        // A cast to a reference throws on failure, so every parameter of the processor must be a
        // ranged one.
        const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        const auto id = ranged.getParameterID();
        jassert (clapIdOf (id.toRawUTF8()) != 0);
        entries.push_back ({ parameter, clapIdOf (id.toRawUTF8()), state.getRawParameterValue (id),
                             state.getParameterAsValue (id), parameter->isBoolean() });
    }

    // Bypass lives outside the parameter state and so has no live value. That null pointer is what
    // marks it as the bypass in the other methods.
    entries.push_back ({ &bypass, clapIdOf ("bypass"), nullptr, {}, true });
    jassert (entries.size() <= 32); // one bit each in pendingForMainThread

    for (auto& entry : entries)
        entry.parameter->addListener (this);
}

ParameterBridge::~ParameterBridge()
{
    for (auto& entry : entries)
        entry.parameter->removeListener (this);
}

const ParameterBridge::Entry* ParameterBridge::find (clap_id id) const
{
    for (const auto& entry : entries)
        if (entry.id == id)
            return &entry;

    return nullptr;
}

bool ParameterBridge::describe (uint32_t index, clap_param_info_t& info) const
{
    if (index >= entries.size())
        return false;

    const auto& entry = entries[index];
    info = {};
    info.id = entry.id;
    info.flags = CLAP_PARAM_IS_AUTOMATABLE;
    if (entry.stepped)
        info.flags |= CLAP_PARAM_IS_STEPPED;
    if (entry.liveValue == nullptr)
        info.flags |= CLAP_PARAM_IS_BYPASS;

    // One character less than the buffer leaves room for the terminator.
    juce::String (entry.parameter->getName (CLAP_NAME_SIZE - 1)).copyToUTF8 (info.name, CLAP_NAME_SIZE);
    info.min_value = 0.0;
    info.max_value = 1.0;
    info.default_value = entry.parameter->getDefaultValue();
    return true;
}

bool ParameterBridge::valueOf (clap_id id, double& value) const
{
    const auto* entry = find (id);

    if (entry == nullptr)
        return false;

    value = entry->parameter->getValue();
    return true;
}

bool ParameterBridge::textFor (clap_id id, double value, char* text, uint32_t size) const
{
    const auto* entry = find (id);

    if (entry == nullptr || text == nullptr || size == 0 || ! std::isfinite (value))
        return false;

    // Out-of-range values are clamped first, so 1.2 gets the text for 1.0. The copy is cut to fit
    // the host's buffer.
    entry->parameter->getText (juce::jlimit (0.0f, 1.0f, static_cast<float> (value)), 1024).copyToUTF8 (text, size);
    return true;
}

bool ParameterBridge::valueFor (clap_id id, const char* text, double& value) const
{
    const auto* entry = find (id);

    if (entry == nullptr || text == nullptr)
        return false;

    const auto parsed = entry->parameter->getValueForText (juce::String::fromUTF8 (text));

    if (! std::isfinite (parsed))
        return false;

    value = juce::jlimit (0.0f, 1.0f, parsed);
    return true;
}

// True means that a value really changed and deliverHostChanges() has something to announce;
// foreign events, unknown ids, non-finite values and repeats give false.
bool ParameterBridge::applyHostEvent (const clap_event_header_t& event)
{
    // An event type has meaning only within its space, so both are checked before the header is
    // cast to the full event that begins with it.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID || event.type != CLAP_EVENT_PARAM_VALUE)
        return false;

    const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);
    const auto* entry = find (change.param_id);

    if (entry == nullptr || ! std::isfinite (change.value))
        return false;

    auto& parameter = *entry->parameter;
    auto value = juce::jlimit (0.0f, 1.0f, static_cast<float> (change.value));

    // A switch is off or on, whatever a host sends it.
    if (entry->stepped)
        value = std::round (value);

    // Compared after clamping and rounding: 0.7 sent to a switch that is already on becomes 1 and
    // counts as no change.
    if (parameter.getValue() == value)
        return false;

    // This call informs no listeners; that is left to deliverHostChanges().
    parameter.setValue (value);

    // What the audio reads, at once; the framework would set it only while telling listeners, under a lock.
    if (entry->liveValue != nullptr)
        entry->liveValue->store (dynamic_cast<juce::RangedAudioParameter&> (parameter).convertFrom0to1 (parameter.getValue()),
                                 std::memory_order_relaxed);

    // The entry at index 2 sets the bit worth 4. Repeated changes before a delivery share one bit,
    // and listeners then get the latest value.
    pendingForMainThread.fetch_or (1u << static_cast<uint32_t> (entry - entries.data()));
    return true;
}

void ParameterBridge::deliverHostChanges()
{
    // Reading and clearing in one step means that a change arriving during the loop sets its bit
    // for the next call instead of being lost.
    const auto pending = pendingForMainThread.exchange (0);
    const NotFromEditor fromHost (*this);

    for (size_t index = 0; index < entries.size(); ++index)
    {
        if ((pending & (1u << index)) == 0)
            continue;

        auto& entry = entries[index];

        // The state's copy first: the framework sees the live value already there and would not write it.
        if (entry.liveValue != nullptr)
            entry.savedValue = entry.liveValue->load (std::memory_order_relaxed);

        entry.parameter->sendValueChangedMessageToListeners (entry.parameter->getValue());
    }
}

const ParameterBridge::Entry* ParameterBridge::entryFor (int parameterIndex) const
{
    // Bypass is passed over because it is not in the processor's list and its index says nothing
    // here. Its changes are therefore never queued for the host.
    for (const auto& entry : entries)
        if (entry.liveValue != nullptr && entry.parameter->getParameterIndex() == parameterIndex)
            return &entry;

    return nullptr;
}

void ParameterBridge::queue (const EditorChange& change)
{
    // Changes announced on the host's behalf must not return to it as edits.
    if (notFromEditor.load() > 0)
        return;

    // A full queue drops the change for the host alone: the plug-in has taken it already.
    if (editorQueue.getFreeSpace() == 0)
        return;

    editorQueue.write (1).forEach ([&] (int index) { editorChanges[static_cast<size_t> (index)] = change; });

    // Called after the write, so the change is already in the queue when the callback acts on it.
    if (onEditorChange != nullptr)
        onEditorChange();
}

void ParameterBridge::parameterValueChanged (int parameterIndex, float newValue)
{
    if (const auto* entry = entryFor (parameterIndex))
        queue ({ CLAP_EVENT_PARAM_VALUE, entry->id, newValue });
}

void ParameterBridge::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // Begin and end go through the same queue as values, which keeps them in order around the
    // edits they enclose. The 0.0 is not sent.
    if (const auto* entry = entryFor (parameterIndex))
        queue ({ static_cast<uint16_t> (gestureIsStarting ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END),
                 entry->id, 0.0 });
}

void ParameterBridge::collectEditorChanges (const clap_output_events_t& out)
{
    const auto ready = editorQueue.getNumReady();
    // The slots are released when this scope ends with the method, so a writer cannot reuse them
    // while they are being sent. Changes queued after the count was taken wait for the next call.
    const auto scope = editorQueue.read (ready);

    const auto send = [&out] (const EditorChange& change)
    {
        if (change.type == CLAP_EVENT_PARAM_VALUE)
        {
            clap_event_param_value_t event {};
            event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, change.type, 0 };
            event.param_id = change.id;
            // In CLAP, -1 is a wildcard: the value applies to the whole parameter, not to one
            // note, port, channel or key.
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = change.value;
            out.try_push (&out, &event.header);
            return;
        }

        clap_event_param_gesture_t event {};
        event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, change.type, 0 };
        event.param_id = change.id;
        out.try_push (&out, &event.header);
    };

    scope.forEach ([&] (int index) { send (editorChanges[static_cast<size_t> (index)]); });
}
} // namespace halvek::clap

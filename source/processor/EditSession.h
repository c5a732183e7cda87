#pragma once

#include "ParameterSnapshot.h"

#include <optional>
#include <vector>

namespace halvek
{
/** What the user changes through the editor and its menu, as one history to undo and redo: each gesture on a
    control, each preset loaded and each move of the A/B comparison is one step. Host automation makes no step: a
    host sets values without a gesture. Lives as long as the processor, so closing the editor loses nothing; the
    history and the other slot last for the session and are not saved. Message thread only. */
class EditSession : private juce::AudioProcessorParameter::Listener
{
public:
    static constexpr size_t historyDepth = 100;

    enum class Slot
    {
        a,
        b
    };

    explicit EditSession (juce::AudioProcessor& processor);
    ~EditSession() override;

    /** Sets the parameters to a preset's settings as one step, and remembers it as the preset in use. */
    void loadPreset (const juce::String& name, const ParameterSnapshot& settings);

    /** Takes the settings in use as the named preset's, as when they have just been saved as it. */
    void markPreset (const juce::String& name);

    /** The preset last loaded or saved, while every parameter still holds its settings; empty otherwise. */
    juce::String currentPreset() const;

    bool canUndo() const noexcept { return position > 0; }
    bool canRedo() const noexcept { return position < steps.size(); }
    juce::String nextUndo() const;
    juce::String nextRedo() const;
    void undo();
    void redo();

    Slot activeSlot() const noexcept { return active; }
    /** Keeps the settings in the slot that was active and takes up those of the other one. */
    void switchTo (Slot slot);
    void copySlot (Slot from, Slot to);

private:
    /** Everything a step changes. A slot never filled takes up the settings in use when it is first switched to. */
    struct State
    {
        ParameterSnapshot parameters;
        Slot active;
        std::optional<ParameterSnapshot> other;
        juce::String preset;
        ParameterSnapshot presetSettings;
    };

    struct Step
    {
        juce::String name;
        State before, after;
    };

    State current() const;
    void restore (const State& state);
    void record (const juce::String& name, const State& before, const State& after);
    void change (const juce::String& name, State after);

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    juce::AudioProcessor& processor;
    std::vector<Step> steps;
    size_t position = 0;

    Slot active = Slot::a;
    std::optional<ParameterSnapshot> otherSlot;
    juce::String presetName;
    ParameterSnapshot presetSettings;

    bool restoring = false;
    int openGestures = 0;
    std::optional<State> gestureStart;
    juce::String gestureName;
};
} // namespace halvek

// The editor's history and A/B comparison on a real processor: what a gesture, a preset or a switch of slots
// changes comes back exactly on undo, and what a host automates stays out of the history.

#include <CorvaneFinish.h>
#include <FactoryPresets.h>

#include <gtest/gtest.h>

namespace
{
using halvek::CorvaneFinish;
using halvek::EditSession;
using halvek::ParameterSnapshot;
using Slot = EditSession::Slot;

juce::AudioProcessorParameter& parameter (CorvaneFinish& processor, const char* id)
{
    auto* found = processor.getParameterState().getParameter (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

// A control moved as the editor's attachments move one: inside a gesture, in steps.
void drag (juce::AudioProcessorParameter& target, std::initializer_list<float> values)
{
    // The host calls between begin and end belong to one gesture, however many values there are.
    // An empty list still opens and closes a gesture, which gives a touch that moves nothing.
    target.beginChangeGesture();
    for (const auto value : values)
        target.setValueNotifyingHost (value);
    target.endChangeGesture();
}

// GoogleTest builds this fixture anew for each test, so the history starts empty each time. The
// member order matters: session refers into processor, and atStart is taken from it before a test
// body has moved anything.
struct Session : ::testing::Test
{
    CorvaneFinish processor { -1 };
    EditSession& session = processor.getEditSession();
    ParameterSnapshot atStart = ParameterSnapshot::of (processor);

    ParameterSnapshot now() const { return ParameterSnapshot::of (processor); }
};

TEST_F (Session, AGestureIsOneStepThatUndoAndRedoRestoreExactly)
{
    auto& glisk = parameter (processor, "air");
    // Three values in one gesture must give one step: a single undo goes back to the start, not to
    // 0.2.
    drag (glisk, { 0.1f, 0.2f, 0.337f });
    const auto afterDrag = now();
    EXPECT_NE (afterDrag, atStart);
    EXPECT_EQ (session.nextUndo(), "Change " + glisk.getName (64));

    session.undo();
    EXPECT_EQ (now(), atStart);
    EXPECT_FALSE (session.canUndo());
    session.redo();
    EXPECT_EQ (now(), afterDrag);
    EXPECT_FALSE (session.canRedo());
}

TEST_F (Session, HostAutomationAndAGestureThatChangesNothingMakeNoStep)
{
    // A host sets values without a gesture.
    parameter (processor, "punch").setValueNotifyingHost (0.8f);
    // The empty list makes a gesture without a value. Together with the ungestured change above,
    // neither half of a real edit may reach the history alone.
    drag (parameter (processor, "weight"), {});
    EXPECT_FALSE (session.canUndo());
}

TEST_F (Session, APresetIsOneStepAndStaysCurrentUntilAValueMoves)
{
    const auto presets = halvek::factoryPresetsFor ("Halvek Vantry Tamsel Master");
    ASSERT_FALSE (presets.empty());
    // Works out what the preset should give before it is loaded, so the comparison after loading
    // has an independent target.
    const auto settings = ParameterSnapshot::withPreset (processor, presets.front().settings);
    session.loadPreset (presets.front().name, settings);

    EXPECT_EQ (now(), settings);
    EXPECT_EQ (session.currentPreset(), juce::String (presets.front().name));

    // Moving a value clears the preset's name, and the first undo brings it back, so the name
    // travels with the history step. The second undo takes back the load itself.
    drag (parameter (processor, "air"), { 0.99f });
    EXPECT_TRUE (session.currentPreset().isEmpty());
    session.undo();
    EXPECT_EQ (session.currentPreset(), juce::String (presets.front().name));
    session.undo();
    EXPECT_EQ (now(), atStart);
    EXPECT_TRUE (session.currentPreset().isEmpty());
}

TEST_F (Session, EachParameterOfAPresetComesInAGestureOfItsOwn)
{
    struct Gestures final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        // Counts only the openings of gestures, since each one also reports its end.
        void parameterGestureChanged (int index, bool starting) override { starts += starting ? 1 : 0, last = index; }
        int starts = 0, last = -1;
    } gestures;
    for (auto* p : processor.getParameters())
        p->addListener (&gestures);

    const auto presets = halvek::factoryPresetsFor ("Halvek Vantry Tamsel Master");
    const auto settings = ParameterSnapshot::withPreset (processor, presets.front().settings);
    // Only parameters the preset really moves are expected to open a gesture. If it moves 3
    // values, starts must be 3: one gesture around the whole load would give 1, and touching
    // unchanged parameters would give more.
    int changed = 0;
    for (size_t i = 0; i < settings.values.size(); ++i)
        changed += settings.values[i] != atStart.values[i] ? 1 : 0;
    session.loadPreset (presets.front().name, settings);
    EXPECT_EQ (gestures.starts, changed);

    // The listener is a local object and the processor outlives it, so it has to be removed before
    // the test returns or the processor would keep a dangling pointer.
    for (auto* p : processor.getParameters())
        p->removeListener (&gestures);
}

TEST_F (Session, SwitchingSlotsKeepsEachSettingExactlyAndIsUndoable)
{
    auto& glisk = parameter (processor, "air");
    auto& input = parameter (processor, "in");

    drag (glisk, { 0.25f });
    const auto a = now();
    session.switchTo (Slot::b);
    EXPECT_EQ (now(), a) << "a slot never filled starts from the settings in use";

    drag (input, { 0.9f });
    drag (glisk, { 0.7f });
    const auto b = now();

    session.switchTo (Slot::a);
    EXPECT_EQ (now(), a);
    EXPECT_EQ (session.activeSlot(), Slot::a);
    session.switchTo (Slot::b);
    EXPECT_EQ (now(), b);

    // Undo reverses only the latest switch, and it must bring back the active slot along with the
    // values; otherwise the editor would show B while A's settings play.
    session.undo();
    EXPECT_EQ (now(), a);
    EXPECT_EQ (session.activeSlot(), Slot::a);
    session.redo();
    EXPECT_EQ (now(), b);
    EXPECT_EQ (session.activeSlot(), Slot::b);
}

TEST_F (Session, CopyingASlotFillsTheOtherOrTheSettingsInUse)
{
    drag (parameter (processor, "air"), { 0.25f });
    const auto a = now();
    // B is not active here, so the copy leaves the settings in use alone. The next drag moves A to
    // 0.6 while B keeps 0.25.
    session.copySlot (Slot::a, Slot::b);
    drag (parameter (processor, "air"), { 0.6f });
    const auto aChanged = now();

    session.switchTo (Slot::b);
    EXPECT_EQ (now(), a) << "B holds A as it was copied";

    // Now B is active, so the same call replaces the settings in use with 0.6 and makes a step,
    // which the undo below takes back to 0.25.
    session.copySlot (Slot::a, Slot::b);
    EXPECT_EQ (now(), aChanged) << "copying onto the active slot changes the settings in use";
    session.undo();
    EXPECT_EQ (now(), a);
}

TEST_F (Session, TheHistoryKeepsItsDepthAndANewStepDropsWhatWasUndone)
{
    auto& glisk = parameter (processor, "air");
    // The values run 0.01, 0.03 up to 0.99 and then start over, so neighbouring gestures always
    // differ and none is dropped as unchanged. Twenty more than the depth pushes the oldest steps
    // out.
    for (size_t i = 0; i < EditSession::historyDepth + 20; ++i)
        drag (glisk, { (float) (i % 50) / 50.0f + 0.01f });

    size_t undone = 0;
    while (session.canUndo())
        session.undo(), ++undone;
    EXPECT_EQ (undone, EditSession::historyDepth);

    // One redo returns to the oldest kept gesture, i = 20 or 0.41, and leaves the later steps
    // still undone. The drag to 0.5 is a real change and must discard them.
    session.redo();
    drag (glisk, { 0.5f });
    EXPECT_FALSE (session.canRedo());
}

TEST_F (Session, AStateReadsAsTheSettingsARestoreWouldGiveAndAForeignOneAsNone)
{
    drag (parameter (processor, "air"), { 0.4f });
    drag (parameter (processor, "limiter_enabled"), { 1.0f });
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    const auto saved = now();

    // Takes back both drags, so the processor no longer holds the saved settings and a match below
    // can only come from the state's bytes.
    session.undo();
    session.undo();
    const auto settings = processor.settingsInState (state.getData(), (int) state.getSize());
    ASSERT_TRUE (settings.has_value());
    EXPECT_EQ (*settings, saved);
    EXPECT_EQ (now(), atStart) << "reading a state applies nothing";

    // A processor built for another variant writes a state of its own, which must come back as no
    // settings rather than as a partial match.
    CorvaneFinish glisk (2);
    juce::MemoryBlock foreign;
    glisk.getStateInformation (foreign);
    EXPECT_FALSE (processor.settingsInState (foreign.getData(), (int) foreign.getSize()).has_value());
}
} // namespace

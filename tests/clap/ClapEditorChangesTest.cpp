// What the plug-in's own editor changes reaches the host as CLAP events, and what the host sets reaches the editor.

#include "ClapTestHost.h"
#include "CorvaneFinish.h"
#include "InProcessClap.h"
#include "ParameterIds.h"

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    // Gesture events carry no value, so their expected entries keep the default 0.
    ClapTestHost::SentEvent sent (uint16_t type, const char* id, double value = 0.0)
    {
        return { type, clap::clapIdOf (id), value };
    }

    // Keeps each notified value in order, so a test can check how often the editor was told as
    // well as what.
    struct ListenerCount : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float value) override { values.push_back (value); }
        void parameterGestureChanged (int, bool) override {}
        std::vector<float> values;
    };
} // namespace

TEST (ClapEditorChanges, AnEditorGestureReachesTheHostWithItsBeginAndEnd)
{
    // Variant 2 is the Glisk row of the section table, whose amount parameter is "air".
    ClapTestHost host ([] (const clap_host_t* h) { return InProcessClap::create (h, 2); });
    ASSERT_TRUE (host.activate (48000.0, 256));
    auto& air = *InProcessClap::processor().getParameterState().getParameter ("air");

    // As a dial drag does it, on the main thread.
    air.beginChangeGesture();
    // 0.25 and 0.5 are exact in binary, so these floats equal the doubles expected below.
    air.setValueNotifyingHost (0.25f);
    air.setValueNotifyingHost (0.5f);
    air.endChangeGesture();
    // The change was made outside process(), so the plug-in has to ask the host to collect it.
    EXPECT_GT (host.flushRequests, 0);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    host.process (buffer);

    // Both values must arrive, in order and between begin and end; merging them into the last
    // would fail here.
    const std::vector<ClapTestHost::SentEvent> expected { sent (CLAP_EVENT_PARAM_GESTURE_BEGIN, "air"),
                                                          sent (CLAP_EVENT_PARAM_VALUE, "air", 0.25),
                                                          sent (CLAP_EVENT_PARAM_VALUE, "air", 0.5),
                                                          sent (CLAP_EVENT_PARAM_GESTURE_END, "air") };
    EXPECT_TRUE (host.sentEvents == expected);

    // A second block sends nothing, which shows that the first one emptied the queue.
    host.process (buffer);
    EXPECT_TRUE (host.sentEvents.empty());
}

TEST (ClapEditorChanges, AHostChangeReachesTheEditorAndTheSavedStateOnTheMainThreadAndIsNotSentBack)
{
    // Variant -1 is the full finisher, which has the output gain "out".
    ClapTestHost host ([] (const clap_host_t* h) { return InProcessClap::create (h, -1); });
    ASSERT_TRUE (host.activate (48000.0, 256));
    auto& processor = InProcessClap::processor();
    auto& out = *processor.getParameterState().getParameter ("out");
    ListenerCount editor;
    out.addListener (&editor);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    // The event falls at sample 100 of the 256 and carries the normalised value 0.75.
    host.process (buffer, { { 100, clap::clapIdOf ("out"), 0.75 } });

    // The audio has it at once; the editor and the state wait for the main thread.
    EXPECT_EQ (processor.getParameterState().getRawParameterValue ("out")->load(), out.convertFrom0to1 (0.75f));
    // process() must not call listeners itself; it only requests one main-thread callback, which
    // delivers the value below.
    EXPECT_TRUE (editor.values.empty());
    EXPECT_EQ (host.callbackRequests.load(), 1);

    host.runMainThreadCallbacks();
    EXPECT_EQ (editor.values, std::vector<float> { 0.75f });
    // The saved tree holds the plain value, hence the conversion from 0.75.
    EXPECT_EQ (static_cast<float> (processor.getParameterState().copyState().getChildWithProperty ("id", "out")["value"]),
               out.convertFrom0to1 (0.75f));

    // Telling the editor must not count as an editor change, or the host would get its own value
    // back.
    host.process (buffer);
    EXPECT_TRUE (host.sentEvents.empty());
    // The listener is a local destroyed before the host, so it is detached first.
    out.removeListener (&editor);
}
} // namespace halvek::test

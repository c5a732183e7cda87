// The 60 Hz clock driven tick by tick at known times: settle times, exact arrival, what it
// repaints and what it leaves alone.

#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvek::test
{
namespace
{
    constexpr int gliskVariant = 2;
    constexpr int fullPanel = -1;
    constexpr double frameMs = 1000.0 / 60.0;

    // Ticks the clock as the timer would, from a time base of its own.
    struct Clock
    {
        // The first tick comes at the construction time, so it moves nothing by itself.
        explicit Clock (TamselEditor& e) : editor (e), nowMs (e.getAnimation().lastTickMs)
        {
            editor.advanceClock (nowMs, true);
        }

        // Time moves by exactly one frame per call, whatever the real time, so tick counts convert
        // to seconds by dividing by 60.
        const RepaintList& tick()
        {
            nowMs += frameMs;
            return editor.advanceClock (nowMs, true);
        }

        // Ticks until nothing repaints; the seconds that took, or -1 if it never settled.
        double secondsUntilIdle (double limitSeconds = 5.0)
        {
            // The tick that repaints nothing is not counted: if the 28th is the first empty one,
            // the result is 27 / 60 = 0.45 s. A clock that is idle from the start gives 0, which
            // keeps -1 free for the timeout.
            for (int n = 1; n <= (int) (limitSeconds * 60.0); ++n)
                if (tick().isEmpty())
                    return (n - 1) / 60.0;
            return -1.0;
        }

        TamselEditor& editor;
        double nowMs;
    };

    // Matches a request for exactly this component and rectangle; one that merely covers or
    // overlaps the area does not count.
    bool repaints (const RepaintList& list, const juce::Component& component, juce::Rectangle<int> area)
    {
        for (const auto& request : list)
            if (request.component == &component && request.area == area)
                return true;
        return false;
    }

    void publish (DisplayFeed& feed, float level)
    {
        feed.signalLevel = level;
        feed.lowBandLevel = level;
        feed.highBandLevel = level;
        feed.midBandLevel = level;
        // The count goes up last and with release order, so a reader that acquires the new count
        // also sees the levels written above. Without a new count the feed goes stale, so tests
        // that want a live signal publish before each tick.
        feed.updateCount.fetch_add (1, std::memory_order_release);
    }

    TEST (EditorClock, AnIdlePageWithNothingMovingRepaintsNothing)
    {
        EditorHarness harness (gliskVariant);
        Clock clock (harness.editor);
        for (int i = 0; i < 120; ++i)
            EXPECT_TRUE (clock.tick().isEmpty()) << "tick " << i;
        // The flag is set even though no tick painted anything: it tells that the editor is
        // showing, not that it is busy.
        EXPECT_TRUE (harness.processor.getDisplayFeed().editorShowing.load());
    }

    TEST (EditorClock, AFullPanelWithEverySectionOffRepaintsOnlyItsBlinkAndCard)
    {
        EditorHarness harness (fullPanel);
        for (const auto* id : { "body_enabled", "tape_enabled", "glisk_enabled", "attack_enabled", "density_enabled" })
            harness.parameter (id).setValueNotifyingHost (0.0f);

        auto& editor = harness.editor;
        Clock clock (editor);
        // Lets the fades started by switching the sections off run out, so that the loop below
        // sees the panel at rest. Each takes about half a second.
        clock.secondsUntilIdle (1.0);

        const auto plate = editor.mapDesignRect (1447, 580, 136, 30);
        const auto card = editor.mapDesignRect (115, 163, 185, 216);
        // 1800 ticks, or 30 s of clock time, leave room for repaints that come only now and then.
        // The areas are compared exactly, so a request even a pixel larger fails.
        for (int i = 0; i < 60 * 30; ++i)
            for (const auto& request : clock.tick())
                EXPECT_TRUE (request.component == &editor && (request.area == plate || request.area == card))
                    << "tick " << i << " repainted " << request.area.toString();
    }

    TEST (EditorClock, SwitchingSettlesAtTheSlowRateAndArrivesExactly)
    {
        EditorHarness harness (gliskVariant);
        auto& editor = harness.editor;
        auto& dial = editor.getDial (4);
        Clock clock (editor);

        harness.parameter ("glisk_enabled").setValueNotifyingHost (0.0f);
        const auto column = editor.mapDesignRect (893, 195, 231, 364);
        // The change is made before this tick, so the first frame after it must already ask for
        // the column.
        EXPECT_TRUE (repaints (clock.tick(), editor, column)) << "the whole column darkens";

        // The added frame is the tick already spent on the column check above, which
        // secondsUntilIdle cannot know of.
        const auto seconds = clock.secondsUntilIdle() + 1.0 / 60.0;
        // An exponential fade with a time constant of 0.075 s is down to 1/500 after 0.075 * ln
        // 500, about 0.466 s or 28 ticks. The tolerance of one and a half frames allows for time
        // moving in whole ticks.
        EXPECT_NEAR (seconds, 0.075 * std::log (500.0), 1.5 / 60.0);
        EXPECT_EQ (dial.enabledLevel, 0.0f) << "exactly, not asymptotically";
    }

    TEST (EditorClock, TheKnobGlidesAtTheFastRateAndArrivesExactly)
    {
        EditorHarness harness (gliskVariant);
        auto& editor = harness.editor;
        auto& dial = editor.getDial (4);
        Clock clock (editor);

        harness.parameter ("air").setValueNotifyingHost (1.0f);
        // No tick has run since the parameter changed, so the pointer must still be at its old
        // place.
        EXPECT_EQ (dial.shownProportion, 0.0f) << "the pointer follows the eased value, not the slider";
        // This is a copy of the list, so both checks below look at the same tick.
        const auto first = clock.tick();
        EXPECT_TRUE (repaints (first, editor, dial.getBounds()));
        // Dials and section art are numbered separately: dial 4 belongs with art 2.
        EXPECT_TRUE (repaints (first, editor, editor.getSectionArtBounds (2)));

        // Once the amount is up the Glisk art keeps running; only the knob's own settling is timed.
        int ticks = 1;
        // Waiting for an idle tick would run into the time limit here, so the dial's own value
        // ends the loop. The count starts at 1 for the tick above, and the cap of 600 turns a knob
        // that never arrives into a failure instead of a hang.
        while (dial.shownProportion != 1.0f && ticks < 600)
        {
            clock.tick();
            ++ticks;
        }
        // 0.035 * ln 500 is about 0.218 s, or 13 ticks.
        EXPECT_NEAR (ticks / 60.0, 0.035 * std::log (500.0), 1.5 / 60.0);

        // The amount the art reads eases at the middle rate, 0.045 s.
        while (dial.shownValue != 1.0f && ticks < 600)
        {
            // The count carries on from the knob's loop, because both values started moving at the
            // same change. This one is slower: 0.045 * ln 500 is about 0.28 s, or 17 ticks.
            clock.tick();
            ++ticks;
        }
        EXPECT_NEAR (ticks / 60.0, 0.045 * std::log (500.0), 1.5 / 60.0);
    }

    TEST (EditorClock, APressGlowRisesAtOnceAndEasesBackAfterRelease)
    {
        EditorHarness harness (gliskVariant);
        auto& editor = harness.editor;
        auto& dial = editor.getDial (4);
        Clock clock (editor);

        // The knob's centre is in the dial's own coordinates, which is what the mouse handlers
        // expect.
        const MousePress press { dial, dial.knobArea.getCentre() };
        press.press();
        const auto held = clock.tick();
        EXPECT_GT (dial.pressGlow, 0.28f) << "eases towards 1 while held";
        EXPECT_TRUE (repaints (held, editor, dial.getBounds()));

        press.release (dial.knobArea.getCentre());
        // No tick lies between the release and this check, so the glow must have been raised by
        // the release itself, before it starts to ease back.
        EXPECT_GE (dial.pressGlow, 0.76f);
        clock.secondsUntilIdle();
        EXPECT_EQ (dial.pressGlow, 0.0f);
    }

    TEST (EditorClock, AConstantFeedSettlesTheLampAndThenStopsRepainting)
    {
        EditorHarness harness (gliskVariant);
        auto& feed = harness.processor.getDisplayFeed();
        auto& editor = harness.editor;
        Clock clock (editor);

        // Section on, amount 0: the Glisk art does not run, so only the feed moves things.
        for (int i = 0; i < 30; ++i)
        {
            // Publishing before each tick keeps the feed fresh; half a second of it is enough for
            // the glow to arrive exactly, as the equality below demands.
            publish (feed, 0.25f);
            clock.tick();
        }
        // For a level of 0.25 this is sqrt (0.2494) * 1.75, about 0.874, so the limit of 1 does
        // not come into play.
        const auto expected = std::sqrt (0.25f - 0.0006f) * 1.75f;
        EXPECT_EQ (editor.getAnimation().signalGlow, std::min (1.0f, expected));

        // A stale feed counts as silence: everything eases down and the page stays quiet.
        for (int i = 0; i < 60; ++i)
            clock.tick();
        EXPECT_EQ (editor.getAnimation().signalGlow, 0.0f);
        for (int i = 0; i < 60; ++i)
            EXPECT_TRUE (clock.tick().isEmpty());
    }

    TEST (EditorClock, GliskTurnKeepsItsSignUntilItWraps)
    {
        EditorHarness harness (gliskVariant);
        harness.parameter ("air").setValueNotifyingHost (0.5f);
        Clock clock (harness.editor);
        // A reference, not a copy: the values read through it change with each tick.
        const auto& a = harness.editor.getAnimation();

        EXPECT_FLOAT_EQ (a.gliskTurn, -0.45f);
        for (int i = 0; i < 120; ++i) // 2.0 s: -0.45 + 0.44
            clock.tick();
        EXPECT_LT (a.gliskTurn, 0.0f);
        // The turn gains 0.22 a second, so 2 s take it from -0.45 to -0.01, just short of zero.
        EXPECT_NEAR (a.gliskTurn, -0.45f + 0.22f * 2.0f, 1.0e-4f);
        // Six more ticks are worth 0.022, more than the 0.01 that was left to zero, so the sign
        // must have changed by the end of them.
        for (int i = 0; i < 6; ++i)
            clock.tick();
        EXPECT_GT (a.gliskTurn, 0.0f);
    }

    TEST (EditorClock, ASwitchedOffSectionHoldsItsArtClockAndResumesFromIt)
    {
        EditorHarness harness (gliskVariant);
        auto& editor = harness.editor;
        harness.parameter ("air").setValueNotifyingHost (0.8f);
        Clock clock (editor);
        const auto& a = editor.getAnimation();

        // Half a second with the section on gives the art clock a value of its own to hold.
        for (int i = 0; i < 30; ++i)
            clock.tick();
        harness.parameter ("glisk_enabled").setValueNotifyingHost (0.0f);
        clock.secondsUntilIdle();
        // A copy, taken once the fade is over: the art clock may still move while the section
        // darkens.
        const auto held = a.gliskDrift;

        for (int i = 0; i < 120; ++i)
        {
            // A live signal gives the rest of the page something to show, so the held art is not
            // just the effect of a silent feed.
            publish (harness.processor.getDisplayFeed(), 0.3f);
            EXPECT_FALSE (repaints (clock.tick(), editor, editor.getSectionArtBounds (2)));
        }
        EXPECT_EQ (a.gliskDrift, held);

        harness.parameter ("glisk_enabled").setValueNotifyingHost (1.0f);
        clock.tick();
        EXPECT_GT (a.gliskDrift, held);
        // The upper bound rules out a jump that makes up for the two seconds spent switched off.
        EXPECT_LT (a.gliskDrift - held, 0.2f) << "resumes from where it stopped";
    }

    struct BeatCase
    {
        float bpm;
        float cyclesPerSecond;
    };

    TEST (EditorClock, TheBeatFreeRunsAtTheHostTempoWithinItsClamps)
    {
        // Cycles per second are bpm / 60 held between 0.25 and 5: 120 gives 2, 600 would give 10
        // and is cut to 5, and 6 would give 0.1 and is raised to 0.25. A tempo of 0 is a case of
        // its own and runs at 0.9, not at the lower limit.
        const BeatCase cases[] { { 120.0f, 2.0f }, { 600.0f, 5.0f }, { 6.0f, 0.25f }, { 0.0f, 0.9f } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.bpm);
            EditorHarness harness (gliskVariant);
            harness.processor.getDisplayFeed().hostBpm = c.bpm;
            Clock clock (harness.editor);
            const auto before = harness.editor.getAnimation().pulsePhase;
            // In so short a time even the fastest case gains just half a cycle.
            for (int i = 0; i < 6; ++i) // 0.1 s
                clock.tick();
            EXPECT_NEAR (harness.editor.getAnimation().pulsePhase - before, c.cyclesPerSecond * 0.1f, 1.0e-4f);
        }
    }

    TEST (EditorClock, AHiddenEditorOnlyClearsTheFeedFlag)
    {
        EditorHarness harness (gliskVariant);
        auto& feed = harness.processor.getDisplayFeed();
        harness.parameter ("glisk_enabled").setValueNotifyingHost (0.0f);

        // Calls the editor directly, because constructing a Clock would already tick it as
        // visible.
        EXPECT_TRUE (harness.editor.advanceClock (200000.0, false).isEmpty());
        EXPECT_FALSE (feed.editorShowing.load());
        EXPECT_EQ (harness.editor.getDial (4).enabledLevel, 1.0f) << "nothing eases while hidden";

        // The first tick after showing again takes at most a 50 ms step.
        harness.editor.advanceClock (900000.0, true);
        EXPECT_TRUE (feed.editorShowing.load());
        // 700 s have passed since the hidden tick, but the fade moves by 0.05 s: exp (-0.05 /
        // 0.075) is about 0.513. Uncapped, it would have finished in one step.
        EXPECT_NEAR (harness.editor.getDial (4).enabledLevel, std::exp (-0.05f / 0.075f), 1.0e-4f);
    }

    TEST (EditorClock, TheLimiterLampFadesWithoutAPressGlowWhenTheHostSwitchesIt)
    {
        EditorHarness harness (fullPanel);
        auto& editor = harness.editor;
        auto& limiter = editor.getLimiterSwitch();
        Clock clock (editor);
        // Settles the panel first, so the repaint checked below comes from the switch.
        clock.secondsUntilIdle (1.0);

        harness.parameter ("limiter_enabled").setValueNotifyingHost (1.0f);
        EXPECT_TRUE (limiter.getToggleState()) << "the legend follows at once";
        const auto first = clock.tick();
        EXPECT_TRUE (repaints (first, editor, editor.getLimiterPanelBounds()));
        EXPECT_GT (limiter.onLevel, 0.0f);
        // The metal look keeps its own copy of the lamp level, which has to follow the switch in
        // the same tick or the two would be drawn out of step.
        EXPECT_EQ (editor.getMetalLook().limiterOnLevel, limiter.onLevel);
        // The glow belongs to a mouse press, and here the change came through the parameter.
        EXPECT_EQ (limiter.pressGlow, 0.0f);

        for (int i = 0; i < 60; ++i)
            clock.tick();
        EXPECT_EQ (limiter.onLevel, 1.0f);
        EXPECT_EQ (editor.getMetalLook().limiterOnLevel, 1.0f);
    }

    TEST (EditorClock, TheMeterFollowsGainReductionAndReturnsToZero)
    {
        EditorHarness harness (fullPanel);
        auto& editor = harness.editor;
        // The processor hands out its gain reduction as read-only. The cast lets the test write it
        // in the limiter's place, which works because no audio is being processed here to
        // overwrite it.
        auto& reduction = const_cast<std::atomic<float>&> (harness.processor.getGainReduction());
        Clock clock (editor);

        reduction = 0.3f;
        EXPECT_TRUE (repaints (clock.tick(), editor, editor.getLimiterMeterBounds()));
        for (int i = 0; i < 30; ++i)
            clock.tick();
        // The tolerance equals the smallest step the meter shows, so it may stop that far short of
        // its target.
        EXPECT_NEAR (editor.getAnimation().grShown, 0.3f, 0.003f);

        // Steps smaller than 0.003 are not shown while the limiter works...
        const auto shown = editor.getAnimation().grShown;
        // The target is set relative to what is shown, not to 0.3, so the difference is 0.002
        // wherever the meter came to rest.
        reduction = shown + 0.002f;
        EXPECT_FALSE (repaints (clock.tick(), editor, editor.getLimiterMeterBounds()));

        // ...but when it lets go the meter comes all the way down, and then rests.
        reduction = 0.0f;
        for (int i = 0; i < 120; ++i)
            clock.tick();
        // Exactly zero: the rule about small steps must not leave the meter hanging just above it.
        EXPECT_EQ (editor.getAnimation().grShown, 0.0f);
        EXPECT_FALSE (repaints (clock.tick(), editor, editor.getLimiterMeterBounds()));
    }
} // namespace
} // namespace halvek::test

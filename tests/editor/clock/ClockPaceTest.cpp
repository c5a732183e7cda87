// When the clock ticks: 60 times a second while anything on the face moves, only now and then
// while nothing does, and back at once, with motion that starts as it would at 60 Hz.

#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvek::test
{
namespace
{
    constexpr int gliskVariant = 2;
    constexpr int fullPanel = -1;
    constexpr double frameMs = 1000.0 / 60.0;
    constexpr int framePeriodMs = 1000 / 60; // what a 60 Hz juce::Timer asks for

    // Ticks as the clock's own timer would: a frame apart while it runs, its look interval apart
    // at rest.
    struct PacedClock
    {
        explicit PacedClock (TamselEditor& e) : editor (e), nowMs (e.getAnimation().lastTickMs) {}

        void tick()
        {
            nowMs += editor.isClockResting() ? editor.getClockIntervalMs() : frameMs;
            editor.tickClock (nowMs, true);
        }

        // Ticks until the clock rests; the seconds that took, or -1 if it never did.
        double secondsUntilResting (double limitSeconds = 5.0)
        {
            const auto start = nowMs;
            while (nowMs - start < limitSeconds * 1000.0)
            {
                tick();
                if (editor.isClockResting())
                    return (nowMs - start) * 0.001;
            }
            return -1.0;
        }

        TamselEditor& editor;
        double nowMs;
    };

    void publish (DisplayFeed& feed, float level)
    {
        feed.signalLevel = level;
        feed.highBandLevel = level;
        feed.updateCount.fetch_add (1, std::memory_order_release);
    }

    TEST (ClockPace, AFaceWithNothingMovingRestsAndLooksTenTimesASecond)
    {
        for (const auto variant : { gliskVariant, 0, 4, fullPanel })
        {
            EditorHarness harness (variant);
            PacedClock clock (harness.editor);
            EXPECT_FALSE (harness.editor.isClockResting()) << variant << ": it starts at 60 Hz";
            EXPECT_GE (clock.secondsUntilResting(), 0.0) << variant;
            EXPECT_LE (harness.editor.getClockIntervalMs(), 100) << variant;
            if (variant >= 0)
            {
                EXPECT_EQ (harness.editor.getClockIntervalMs(), 100) << variant;
            }
            EXPECT_TRUE (harness.processor.getDisplayFeed().editorShowing.load()) << variant << ": it still looks";
        }
    }

    TEST (ClockPace, AGliskThatTurnsNeverRests)
    {
        EditorHarness harness (gliskVariant);
        harness.parameter ("air").setValueNotifyingHost (0.3f);
        PacedClock clock (harness.editor);
        EXPECT_LT (clock.secondsUntilResting (3.0), 0.0) << "the sun keeps turning while the section is on";
    }

    TEST (ClockPace, EveryControlWakesItAtOnce)
    {
        struct Case
        {
            const char* what;
            int variant;
            std::function<void (EditorHarness&)> act;
        };
        const Case cases[] {
            { "the host moves the amount", gliskVariant, [] (EditorHarness& h) { h.parameter ("air").setValueNotifyingHost (0.4f); } },
            { "the section is switched", gliskVariant,
              [] (EditorHarness& h) { h.parameter ("glisk_enabled").setValueNotifyingHost (0.0f); } },
            { "the input gain moves", fullPanel, [] (EditorHarness& h) { h.parameter ("in").setValueNotifyingHost (0.6f); } },
            { "a fader moves", fullPanel,
              [] (EditorHarness& h) { h.parameter ("limiter_threshold").setValueNotifyingHost (0.5f); } },
            { "the limiter is switched", fullPanel,
              [] (EditorHarness& h) { h.parameter ("limiter_enabled").setValueNotifyingHost (1.0f); } },
        };

        for (const auto& c : cases)
        {
            EditorHarness harness (c.variant);
            PacedClock clock (harness.editor);
            ASSERT_GE (clock.secondsUntilResting(), 0.0) << c.what;

            c.act (harness);
            EXPECT_FALSE (harness.editor.isClockResting()) << c.what;
            EXPECT_EQ (harness.editor.getClockIntervalMs(), framePeriodMs) << c.what;
        }
    }

    // A frame without change is not rest: music holds still for a frame now and then, and a clock
    // that dropped to its looks then would stutter. Half a second still is.
    TEST (ClockPace, ItRestsOnlyAfterHalfASecondWithoutChange)
    {
        EditorHarness harness (gliskVariant);
        auto& dial = harness.editor.getDial (4);
        PacedClock clock (harness.editor);
        ASSERT_GE (clock.secondsUntilResting(), 0.0);

        harness.parameter ("glisk_enabled").setValueNotifyingHost (0.0f);
        for (int frame = 0; dial.enabledLevel != 0.0f && frame < 120; ++frame)
            clock.tick();
        ASSERT_EQ (dial.enabledLevel, 0.0f);

        int stillFrames = 0;
        while (! harness.editor.isClockResting() && stillFrames < 120)
        {
            clock.tick();
            ++stillFrames;
        }
        EXPECT_EQ (stillFrames, 30);
    }

    TEST (ClockPace, ANewFeedIsSeenAtTheNextLook)
    {
        EditorHarness harness (gliskVariant);
        auto& feed = harness.processor.getDisplayFeed();
        PacedClock clock (harness.editor);
        ASSERT_GE (clock.secondsUntilResting(), 0.0);

        publish (feed, 0.2f);
        clock.tick();
        EXPECT_FALSE (harness.editor.isClockResting()) << "the lamp starts to glow";
        EXPECT_GT (harness.editor.getAnimation().signalGlow, 0.0f);
    }

    // Motion that starts after a rest takes the same first steps as on a clock that never rested.
    TEST (ClockPace, MotionAfterARestMovesAsItWouldAtSixtyHertz)
    {
        EditorHarness always (gliskVariant), rested (gliskVariant);
        auto& steady = always.editor.getDial (4);
        auto& woken = rested.editor.getDial (4);

        PacedClock restedClock (rested.editor);
        ASSERT_GE (restedClock.secondsUntilResting(), 0.0);
        for (int look = 0; look < 5; ++look)
            restedClock.tick();

        auto steadyMs = always.editor.getAnimation().lastTickMs;
        for (int i = 0; i < 60; ++i)
            always.editor.advanceClock (steadyMs += frameMs, true);

        always.parameter ("air").setValueNotifyingHost (0.8f);
        rested.parameter ("air").setValueNotifyingHost (0.8f);
        for (int frame = 1; frame <= 20; ++frame)
        {
            always.editor.advanceClock (steadyMs += frameMs, true);
            restedClock.tick();
            ASSERT_EQ (woken.shownProportion, steady.shownProportion) << "frame " << frame;
            ASSERT_EQ (woken.shownValue, steady.shownValue) << "frame " << frame;
        }
    }

    // At rest the full panel still blinks and turns its card on time: it looks when they are due.
    TEST (ClockPace, TheFullPanelWakesWhenItsBlinkIsDue)
    {
        EditorHarness harness (fullPanel);
        PacedClock clock (harness.editor);
        ASSERT_GE (clock.secondsUntilResting(), 0.0);

        const auto& a = harness.editor.getAnimation();
        const auto due = a.nextBlinkMs;
        ASSERT_GT (due, clock.nowMs);
        while (a.blinkGlow == 0.0f && clock.nowMs < due + 1000.0)
            clock.tick();
        EXPECT_GE (clock.nowMs, due);
        EXPECT_LT (clock.nowMs, due + 1.0) << "the blink starts on the look that was timed for it";
        EXPECT_FALSE (harness.editor.isClockResting());
    }
} // namespace
} // namespace halvek::test

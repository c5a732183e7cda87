// Which display frames the clock ticks on, for displays of several rates.

#include <clock/FramePacer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace halvek::test
{
namespace
{
    // One simulated display and what is expected of it. A display at or below 60 frames a second
    // should tick on each frame, so its tick rate equals its frame rate; a faster one should still
    // tick 60 times a second, which means skipping frames.
    struct Display
    {
        const char* name;
        double framesPerSecond;
        double jitterMs; // frames alternately this much early and late, as a millisecond timer delivers them
        double ticksPerSecond;
        bool tickOnEveryFrame;
    };

    const Display displays[] {
        { "60 Hz", 60.0, 0.0, 60.0, true },
        { "60 Hz from a millisecond timer", 60.0, 0.7, 60.0, true },
        { "50 Hz", 50.0, 0.0, 50.0, true },
        { "75 Hz", 75.0, 0.0, 60.0, false },
        { "100 Hz (a virtual display)", 100.0, 0.0, 60.0, false },
        { "120 Hz", 120.0, 0.0, 60.0, false },
        { "144 Hz", 144.0, 0.0, 60.0, false },
    };

    TEST (FramePacer, TicksSixtyTimesASecondOnAnyDisplayFastEnoughAndOnEveryFrameOfASlowerOne)
    {
        for (const auto& display : displays)
        {
            SCOPED_TRACE (display.name);
            FramePacer pacer;
            // Ten simulated seconds, for instance 600 frames at 60 Hz and 1440 at 144 Hz, so that
            // ticks / 10.0 below is the rate per second.
            const auto frames = (int) std::lround (10.0 * display.framesPerSecond);
            int ticks = 0;
            bool everyFrame = true;
            double longestGapMs = 0.0, lastTickMs = 0.0;

            for (int frame = 0; frame < frames; ++frame)
            {
                // With 0.7 ms of jitter at 60 Hz the gaps alternate between 18.07 and 15.27 ms.
                // The short ones are less than a 60th of a second, yet the frame must still tick.
                const auto nowMs = 5000.0 + frame * 1000.0 / display.framesPerSecond
                                   + (frame % 2 == 0 ? -display.jitterMs : display.jitterMs);
                const auto due = pacer.isTickDue (nowMs);
                everyFrame = everyFrame && due;
                if (! due)
                    continue;
                // The first tick has none before it; measured from the initial 0.0 it would count
                // as a gap of about 5000 ms.
                if (ticks > 0)
                    longestGapMs = std::max (longestGapMs, nowMs - lastTickMs);
                lastTickMs = nowMs;
                ++ticks;
            }

            EXPECT_NEAR (ticks / 10.0, display.ticksPerSecond, 0.2);
            EXPECT_EQ (everyFrame, display.tickOnEveryFrame);
            // No tick waits longer than one frame past its 60th of a second.
            EXPECT_LE (longestGapMs, 1000.0 / 60.0 + 1000.0 / display.framesPerSecond + 2.0 * display.jitterMs);
        }
    }

    TEST (FramePacer, AfterAStallTicksAtOnceAndThenKeepsItsPace)
    {
        FramePacer pacer;
        EXPECT_TRUE (pacer.isTickDue (1000.0));
        // 5 ms after a tick is too soon, since a 60th of a second is 16.7 ms.
        EXPECT_FALSE (pacer.isTickDue (1005.0));
        EXPECT_TRUE (pacer.isTickDue (3000.0)) << "the first frame after two seconds without any";

        int ticks = 0;
        // Frames at 100 Hz for six seconds, where 60 ticks a second make 360. Making up the two
        // stalled seconds would add about 120 more.
        for (int frame = 1; frame <= 600; ++frame)
            ticks += pacer.isTickDue (3000.0 + frame * 10.0) ? 1 : 0;
        EXPECT_NEAR (ticks, 360, 2) << "no burst of ticks to catch up";
    }
} // namespace
} // namespace halvek::test

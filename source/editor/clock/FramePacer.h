#pragma once

namespace halvek
{
// Picks the display frames on which a 60 Hz clock ticks: every frame of a 60 Hz display, and on a
// faster one the first frame at or after each 60th of a second, so the clock ticks 60 times a
// second on average whatever the display's rate, each tick in step with a frame that shows it.
// A display slower than 60 Hz gets a tick at every frame.
class FramePacer
{
public:
    bool isTickDue (double nowMs) noexcept
    {
        if (nowMs + earlyMs < nextTickMs)
            return false;

        // Fallen more than a period behind (a slow display, a stalled thread): start again from now.
        nextTickMs = nowMs - nextTickMs > periodMs ? nowMs + periodMs : nextTickMs + periodMs;
        return true;
    }

private:
    static constexpr double periodMs = 1000.0 / 60.0;
    static constexpr double earlyMs = 2.0; // frames come a little early or late

    double nextTickMs = 0.0;
};
} // namespace halvek

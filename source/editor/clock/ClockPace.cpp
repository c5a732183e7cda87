#include "TamselEditor.h"

#include <algorithm>
#include <cstring>

namespace halvek
{
namespace
{
    constexpr double frameMs = 1000.0 / 60.0;

    // Music holds still for a frame now and then; only half a second without a change is rest,
    // or playing material would stutter each time the clock dropped to its looks.
    constexpr int stillTicksBeforeRest = 30;
} // namespace

// The clock ticks 60 times a second while anything on the face moves, and otherwise only looks,
// a few times a second, for what its controls do not announce: the audio feed changing, the
// editor being shown, and on the full panel the card and blink coming due, whose times it knows.
void TamselEditor::startClock()
{
    addMouseListener (&interactionWatch, true);
    startTimerHz (60);
}

void TamselEditor::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    tickClock (now, showingWatch.isShowing (*this, now));
}

void TamselEditor::tickClock (double nowMs, bool showing)
{
    // A look at rest, and the first tick after it, step the clock by one frame: what starts to
    // move then moves as it would have from the frame before.
    if (clockPace != ClockPace::running)
        animation.lastTickMs = nowMs - frameMs;

    const auto before = easedValues();
    const auto& changed = advanceClock (nowMs, showing);
    changed.repaintAll();

#if JUCE_LINUX || JUCE_BSD
    // Painted within this tick: the window then needs no frame timer of its own to show it.
    if (! changed.isEmpty())
        if (auto* peer = getPeer())
            peer->performAnyPendingRepaintsNow();
#endif

    const auto moved = ! changed.isEmpty() || easedValues() != before;
    stillTicks = moved ? 0 : std::min (stillTicks + 1, stillTicksBeforeRest);
    if (stillTicks < stillTicksBeforeRest)
        runClock();
    else
        restClock (nowMs);
}

void TamselEditor::wakeClock()
{
    if (clockPace == ClockPace::resting)
    {
        clockPace = ClockPace::resuming;
        stillTicks = 0;
        startTimerHz (60);
    }
}

void TamselEditor::runClock()
{
    if (clockPace != ClockPace::running)
    {
        if (clockPace == ClockPace::resting)
            startTimerHz (60);
        clockPace = ClockPace::running;
    }
}

void TamselEditor::restClock (double nowMs)
{
    const auto lookInMs = msUntilScheduledMotion (nowMs);
    if (clockPace != ClockPace::resting || getTimerInterval() != lookInMs)
    {
        clockPace = ClockPace::resting;
        startTimer (lookInMs);
    }
}

TamselEditor::EasedValues TamselEditor::easedValues() const
{
    const auto& a = animation;
    EasedValues values {};
    size_t n = 0;
    const auto add = [&values, &n] (float value) { values.levels[n++] = value; };

    for (auto value : { a.signalGlow, a.pulseGlow, a.tapeSpeed, a.highGlow, a.beatKick, a.clipGlow, a.lowGlow,
                        a.midSmooth, a.midFlash, a.blinkGlow, a.grShown, a.tapeAngle, a.gliskDrift, a.densityTravel })
        add (value);

    for (const auto& dial : dials)
        for (auto value : { dial.pressGlow, dial.shownProportion, dial.enabledLevel, dial.shownValue })
            add (value);

    for (const auto& fader : faders)
        add (fader.shownValue);

    add (limiterSwitch.onLevel);
    add (limiterSwitch.pressGlow);
    jassert (n == values.levels.size());
    return values;
}

bool TamselEditor::EasedValues::operator!= (const EasedValues& other) const noexcept
{
    // Bit for bit, so that a value that is not a number still compares equal to itself.
    return std::memcmp (levels.data(), other.levels.data(), sizeof (levels)) != 0;
}
} // namespace halvek

#include "BlockingMessageLoop.h"

#include "WindowCapture.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE 7 keeps the one-event dispatch that its own blocking loop is made of to itself.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace halvek::host
{
namespace
{
    // Wakes the loop when the time is up: a sleeping loop notices nothing else.
    struct Alarm final : juce::Timer
    {
        void timerCallback() override
        {
            rang = true;
            stopTimer();
        }
        bool rang = false;
    };
} // namespace

void runBlockingMessageLoopFor (double seconds)
{
    runBlockingMessageLoopUntil ([] { return false; }, seconds);
}

bool runBlockingMessageLoopUntil (const std::function<bool()>& done, double timeoutSeconds)
{
    Alarm alarm;
    alarm.startTimer (juce::jmax (1, juce::roundToInt (timeoutSeconds * 1000.0)));
    while (! alarm.rang)
    {
        if (done())
            return true;
        keepGoingOnWindowSystemErrors();
        juce::dispatchNextMessageOnSystemQueue (false);
    }
    return done();
}
} // namespace halvek::host

#pragma once

#include <functional>

namespace halvek::host
{
// Runs the message loop the way a host's event loop runs: asleep until the next event arrives,
// where JUCE's runDispatchLoopUntil wakes every millisecond to look, which would bury what a
// plug-in costs under what the looking costs.
void runBlockingMessageLoopFor (double seconds);

// The same, until done() answers true after an event or the time is up; whether it answered.
bool runBlockingMessageLoopUntil (const std::function<bool()>& done, double timeoutSeconds);
} // namespace halvek::host

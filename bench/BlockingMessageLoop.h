#pragma once

namespace halvek::bench
{
// Runs the message loop for a while the way a host's event loop runs: asleep until the next event
// arrives, where JUCE's runDispatchLoopUntil wakes every millisecond to look, which would bury
// what the editor costs under what the looking costs.
void runBlockingMessageLoopFor (double seconds);
} // namespace halvek::bench

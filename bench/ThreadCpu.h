#pragma once

namespace halvek::bench
{
// Seconds of CPU that this process's message threads have used: the main thread, where a host runs
// its event loop and every hosted editor's events with it, and JUCE's timer threads, which wake
// it. Not the audio thread, nor the message thread of its own that a JUCE plug-in keeps polling
// every millisecond while its editor is closed.
double messageThreadsCpuSeconds();
} // namespace halvek::bench

#pragma once

#include <juce_core/juce_core.h>

namespace halvek::bench
{
// What each face costs a host in a real window: the CPU of the message threads (the audio thread's
// is not the editor's), less the same with the editor closed, as a share of one core; with the frames painted and the
// pixels sent to the window per second, and the share beyond the host's own empty window taken in the
// same round. Rounds take every face in turn; the figure is their median. Faces whose name starts with
// `only`, or all when it is empty; the states whose name starts with `onlyState` ("playing", "idle", "stopped"), or all.
void reportWindowCosts (const juce::File& vst3Folder, int rounds, const juce::String& only, const juce::String& onlyState);
} // namespace halvek::bench

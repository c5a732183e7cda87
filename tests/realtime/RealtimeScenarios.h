#pragma once

#include <functional>

namespace halvek::test
{
/**
    Drives every variant through prepare and processBlock at a spread of block sizes, mono and
    stereo, with a playing transport, the editor's feed on, parameters moving and (full finisher)
    the limiter switching, and now and then the host's bypass. The hooks run around each processBlock call,
    so a checker sees nothing but the audio thread's work.
*/
void runRealtimeScenarios (const std::function<void()>& beforeProcess, const std::function<void()>& afterProcess);

/** The same through the CLAP plug-in's process call: every parameter moving at its own sample within a block, the
    bypass switching, the editor moving a control for the host to hear of, the host's changes passed on after. */
void runClapRealtimeScenarios (const std::function<void()>& beforeProcess, const std::function<void()>& afterProcess);
} // namespace halvek::test

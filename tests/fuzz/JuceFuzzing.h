#pragma once

namespace halvek::fuzz
{
/** Call after each input that created a processor: JUCE is then shut down cleanly when the run ends. */
void shutDownJuceAtExit();
} // namespace halvek::fuzz

#include "FuzzFailure.h"
#include "JuceFuzzing.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

// Parameter state needs JUCE's message manager, as it has in every host. Counted as the plug-ins' own initialisers
// count, so that the last plug-in to go does not shut it down under the fuzzer.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static const juce::ScopedJuceInitialiser_GUI* const forTheRun = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (forTheRun);
    return 0;
}

namespace halvek::fuzz
{
void shutDownJuceAtExit()
{
    // Registered once JUCE's own statics exist (the first processor creates them), so it runs
    // before they are destroyed; a static initialiser would run after them.
    static const bool registered = [] {
        std::atexit ([] { juce::shutdownJuce_GUI(); });
        return true;
    }();
    juce::ignoreUnused (registered);
}
} // namespace halvek::fuzz

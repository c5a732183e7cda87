/*
 * Passes the chosen variant through a file-level variable to createPluginFilter(), which takes no
 * arguments, and keeps a pointer to the processor made there.
 */
#include "InProcessClap.h"

#include "ClapPlugin.h"
#include "CorvaneFinish.h"

namespace
{
int nextVariant = 0;
halvek::CorvaneFinish* lastMade = nullptr;

const char* const noFeatures[] { nullptr };
const clap_plugin_descriptor_t inProcessDescriptor {
    CLAP_VERSION_INIT, "audio.halvek.test", "In-process test", "Halvek", "", "", "", "1.0", "",
    const_cast<const char**> (noFeatures),
};
} // namespace

// The plug-in's processor, as each module's entry makes it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    lastMade = new halvek::CorvaneFinish (nextVariant);
    return lastMade;
}

namespace halvek::test
{
const clap_plugin_t* InProcessClap::create (const clap_host_t* host, int variant)
{
    // Set before createPlugin(), so that a processor made during that call gets this variant.
    nextVariant = variant;
    return clap::createPlugin (host, &inProcessDescriptor);
}

// Valid only once createPluginFilter() has run, as lastMade starts null.
CorvaneFinish& InProcessClap::processor()
{
    return *lastMade;
}
} // namespace halvek::test

#pragma once

#include <clap/plugin.h>

namespace halvek
{
class CorvaneFinish;

namespace test
{
/** Our CLAP plug-in linked into the test, of a variant chosen when it is made, where a test needs the processor
    behind it (a host never sees it). */
struct InProcessClap
{
    static const clap_plugin_t* create (const clap_host_t* host, int variant);

    /** The processor of the plug-in made last. */
    static CorvaneFinish& processor();
};
} // namespace test
} // namespace halvek

/*
 * Adds up CPU time over chosen threads of this process by walking /proc/self/task, where Linux
 * gives each thread a directory named by its id.
 */
#include "ThreadCpu.h"

#include <juce_core/juce_core.h>

#include <unistd.h>

namespace halvek::bench
{
double messageThreadsCpuSeconds()
{
    // On Linux the main thread's id equals the process id, so its directory can be told by name.
    const auto mainThread = juce::String (getpid());
    double seconds = 0.0;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*",
                                                            juce::File::findDirectories))
    {
        const auto task = entry.getFile();
        if (task.getFileName() != mainThread && task.getChildFile ("comm").loadFileAsString().trim() != "JUCE Timer")
            continue;

        // Nanoseconds on the CPU, the first of its three figures.
        seconds += (double) task.getChildFile ("schedstat").loadFileAsString().getLargeIntValue() * 1.0e-9;
    }
    return seconds;
}
} // namespace halvek::bench

#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

namespace halvek::test
{
/** A program left running while the test works with it, as a user starts one from a shell; killed if the test
    leaves it running. */
class StartedProgram
{
public:
    /** The command's first item is the program's path. `environment` adds to the test's own or replaces its
        variables of the same names, given as "NAME=value". */
    explicit StartedProgram (const juce::StringArray& command, const juce::StringArray& environment = {});
    ~StartedProgram();

    bool isRunning() const noexcept { return pid != 0; }
    pid_t processId() const noexcept { return pid; }

    /** True once the program has ended within the time, with its wait status in status(). */
    bool waitForExit (int milliseconds);
    int status() const noexcept { return waitStatus; }

    StartedProgram (const StartedProgram&) = delete;
    StartedProgram& operator= (const StartedProgram&) = delete;

private:
    pid_t pid = 0;
    int waitStatus = 0;
};
} // namespace halvek::test

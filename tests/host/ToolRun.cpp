/*
 * Runs a child process and collects its output, then its exit code, which stays -1 if the program
 * does not start or has to be killed.
 */
#include "ToolRun.h"

namespace halvek::test
{
ToolRun runProgram (const juce::StringArray& command, int timeoutMilliseconds)
{
    juce::ChildProcess process;
    ToolRun run;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (timeoutMilliseconds))
    {
        process.kill();
        return run;
    }
    run.exitCode = static_cast<int> (process.getExitCode());
    return run;
}
} // namespace halvek::test

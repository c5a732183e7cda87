#pragma once

#include <juce_core/juce_core.h>

namespace halvek::test
{
struct ToolRun
{
    int exitCode = -1;
    juce::String output; // standard output and error together
};

/** Runs a program to its end, as a user would from a shell. */
ToolRun runProgram (const juce::StringArray& command, int timeoutMilliseconds = 60000);
} // namespace halvek::test

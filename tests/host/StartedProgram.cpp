/*
 * Runs a child process through posix_spawn and collects its end with waitpid. The methods share
 * pid: it is non-zero while a child is still to be collected, and zero after a failed start or
 * once waitForExit has stored the status, so the destructor then has nothing to kill.
 */
#include "StartedProgram.h"

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace halvek::test
{
StartedProgram::StartedProgram (const juce::StringArray& command, const juce::StringArray& environment)
{
    juce::StringArray variables (environment);
    for (char** variable = environ; *variable != nullptr; ++variable)
    {
        const juce::String existing (*variable);
        const auto name = existing.upToFirstOccurrenceOf ("=", true, false);
        // The name keeps its "=", so a given "HOME=/x" replaces the inherited HOME but not
        // HOMEPAGE.
        if (! std::any_of (environment.begin(), environment.end(), [&name] (auto& v) { return v.startsWith (name); }))
            variables.add (existing);
    }

    // These hold bare pointers into the strings of variables and command, which must stay
    // unchanged until the spawn.
    std::vector<char*> environmentItems, arguments;
    for (auto& variable : variables)
        environmentItems.push_back (const_cast<char*> (variable.toRawUTF8()));
    environmentItems.push_back (nullptr);
    for (auto& argument : command)
        arguments.push_back (const_cast<char*> (argument.toRawUTF8()));
    arguments.push_back (nullptr);

    if (command.isEmpty() || posix_spawn (&pid, arguments[0], nullptr, nullptr, arguments.data(), environmentItems.data()) != 0)
        pid = 0;
}

StartedProgram::~StartedProgram()
{
    if (pid != 0 && ! waitForExit (0))
    {
        ::kill (pid, SIGKILL);
        waitForExit (5000);
    }
}

bool StartedProgram::waitForExit (int milliseconds)
{
    if (pid == 0)
        return true;

    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    // Looks before testing the deadline, so a wait of 0 still polls once.
    do
    {
        if (waitpid (pid, &waitStatus, WNOHANG) == pid)
        {
            pid = 0;
            return true;
        }
        juce::Thread::sleep (20);
    } while (juce::Time::getMillisecondCounter() < deadline);
    return false;
}
} // namespace halvek::test

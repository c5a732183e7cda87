/*
 * Replaces the running process with xvfb-run, which starts the same executable again with the same
 * arguments. An environment variable set beforehand is inherited by the new process, where it
 * marks the virtual display and stops a second restart.
 */
#include "VirtualDisplay.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#if JUCE_LINUX
 #include <unistd.h>
#endif

namespace halvek::host
{
namespace
{
constexpr auto ownDisplayVariable = "HALVEK_HOST_VIRTUAL_DISPLAY";
}

bool runsInOwnVirtualDisplay()
{
    return std::getenv (ownDisplayVariable) != nullptr;
}

void runInVirtualDisplayIfNeeded (int argc, char* argv[])
{
#if JUCE_LINUX
    // An empty DISPLAY counts as no display.
    const auto* display = std::getenv ("DISPLAY");
    if ((display != nullptr && *display != 0) || runsInOwnVirtualDisplay())
        return;

    setenv (ownDisplayVariable, "1", 1);
    // -noreset: a server that resets when its last client leaves drops whoever connects meanwhile.
    std::vector<char*> command { const_cast<char*> ("xvfb-run"), const_cast<char*> ("-a"), const_cast<char*> ("-s"),
                                 const_cast<char*> ("-screen 0 3840x2160x24 -noreset") };
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    // The command holds a bare pointer into `self`, which must stay alive until execvp.
    command.push_back (const_cast<char*> (self.toRawUTF8()));
    command.insert (command.end(), argv + 1, argv + argc);
    command.push_back (nullptr);
    execvp (command[0], command.data());
    // Reached only when execvp failed, since on success it does not return.
    std::cerr << "no display, and xvfb-run could not be started\n";
#else
    juce::ignoreUnused (argc, argv);
#endif
}
} // namespace halvek::host

/*
 * Builds the one Wine command line that both the blocking run and the left-running start use, and
 * turns Unix paths into ones a Windows program can open.
 */
#include "WineRun.h"

namespace halvek::test
{
namespace
{
    juce::File wineLoader()
    {
        const auto* wine = std::getenv ("HALVEK_WINE");
        return juce::File (wine != nullptr ? wine : "/usr/lib/wine/wine64");
    }

    juce::StringArray underWine (const juce::StringArray& command)
    {
        juce::StringArray wineCommand { wineLoader().getFullPathName() };
        wineCommand.addArray (command);
        return wineCommand;
    }
} // namespace

juce::String windowsPath (const juce::File& file)
{
    // /tmp/a.wav becomes Z:\tmp\a.wav.
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

ToolRun runUnderWine (const juce::StringArray& command, int timeoutMilliseconds)
{
    auto run = runProgram (underWine (command), timeoutMilliseconds);
    run.output = run.output.removeCharacters ("\r");
    return run;
}

StartedProgram startUnderWine (const juce::StringArray& command)
{
    return StartedProgram (underWine (command));
}

void waitForWine()
{
    // The server beside the chosen loader is asked, so HALVEK_WINE switches both together; the
    // wait ends after five minutes at most.
    runProgram ({ wineLoader().getSiblingFile ("wineserver").getFullPathName(), "-w" }, 300000);
}
} // namespace halvek::test

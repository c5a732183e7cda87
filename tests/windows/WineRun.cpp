/*
 * Starts Windows programs for the tests by putting a Wine loader in front of their command line
 * and passing the whole to runProgram, and waits for the prefix through wineserver.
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
} // namespace

juce::String windowsPath (const juce::File& file)
{
    // /tmp/a.wav becomes Z:\tmp\a.wav.
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

ToolRun runUnderWine (const juce::StringArray& command, int timeoutMilliseconds)
{
    juce::StringArray wineCommand { wineLoader().getFullPathName() };
    wineCommand.addArray (command);
    auto run = runProgram (wineCommand, timeoutMilliseconds);
    run.output = run.output.removeCharacters ("\r");
    return run;
}

void waitForWine()
{
    // The wineserver is looked for in the loader's own folder, so HALVEK_WINE has to name a loader
    // that has it alongside.
    runProgram ({ wineLoader().getSiblingFile ("wineserver").getFullPathName(), "-w" }, 300000);
}
} // namespace halvek::test

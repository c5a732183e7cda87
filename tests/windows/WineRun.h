#pragma once

#include "StartedProgram.h"
#include "ToolRun.h"

namespace halvek::test
{
/** Wine shows the Unix root as drive Z:. */
juce::String windowsPath (const juce::File& file);

/** Runs a Windows program (its path or a Windows path first) under Wine, in the prefix WINEPREFIX names; the
    output with Windows' line ends made Unix ones. $HALVEK_WINE chooses the Wine loader. */
ToolRun runUnderWine (const juce::StringArray& command, int timeoutMilliseconds = 180000);

/** Starts a Windows program under Wine and leaves it running, for a test that works with its windows. */
StartedProgram startUnderWine (const juce::StringArray& command);

/** Waits until every program of the prefix has ended, those a program left running included. */
void waitForWine();
} // namespace halvek::test

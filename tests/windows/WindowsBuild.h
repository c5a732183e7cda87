#pragma once

// The cross-built Windows tree and the two builds' hosts, for the tests that prove one against the other.

#include "BundleTable.h"
#include "StartedProgram.h"
#include "ToolRun.h"

namespace halvek::test
{
juce::File windowsBuildFolder();
juce::File windowsBundle (const BuiltBundle& bundle);
juce::File windowsModule (const BuiltBundle& bundle);
juce::File windowsClap (const BuiltBundle& bundle);

ToolRun runLinuxHost (const juce::File& bundle, const juce::StringArray& arguments);

/** Arguments naming files are given as their Windows paths by the caller. */
ToolRun runWindowsHost (const juce::File& bundle, const juce::StringArray& arguments);

/** The same, left running: for a run that waits on its user. */
StartedProgram startWindowsHost (const juce::File& bundle, const juce::StringArray& arguments);

/** A file in a folder the Windows proofs share, made on first use. */
juce::File scratch (const juce::String& name);
} // namespace halvek::test

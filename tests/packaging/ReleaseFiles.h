#pragma once

#include "BundleTable.h"
#include "ToolRun.h"

#include <vector>

namespace halvek::test
{
/** The release files scripts/package.sh wrote. */
juce::File distFile (const juce::String& name);

/** The release's files by kind, named with its version. */
juce::String debianPackageName();
juce::String linuxArchiveTop();
juce::String windowsArchiveTop();
juce::String windowsInstallerName();

/** The programs of their own, by the Linux command and the Windows file name. */
struct ReleasedProgram
{
    const char* command;
    const char* windowsName;
};
extern const ReleasedProgram releasedPrograms[2];

/** The user manual's files, relative to its folder (pages, style sheet, pictures), which every release file carries. */
juce::StringArray manualFiles();

/** The factory presets' VST3 files, relative to a VST3 presets folder ("Halvek/<plug-in>/<preset>.vstpreset"). */
juce::StringArray vst3PresetFiles();

/** The factory presets' files inside one module's LV2 bundle, relative to it. */
juce::StringArray lv2PresetFiles (const BuiltBundle& bundle);

/** The module's CLAP plug-in as every release file names it, as the build does: one file, "<plug-in name>.clap". */
juce::String clapFileName (const BuiltBundle& bundle);

/** The Glisk in one format as a release installs it (a path on the target system) and as the Linux build writes it. */
struct InstalledPlugin
{
    juce::String installed;
    juce::File built;
};

/** The Glisk in every format the release installs into these folders (each given with its trailing separator). */
std::vector<InstalledPlugin> gliskInEveryFormat (const juce::String& vst3Folder, const juce::String& clapFolder);

/** Runs a command as root, through sudo when the tests are not root themselves. */
ToolRun runAsRoot (const juce::StringArray& command, int timeoutMilliseconds = 300000);

/** The demo programme through a VST3 bundle with the Glisk well into its range, by the given host program. */
juce::StringArray gliskDemoRender (const juce::String& bundle, const juce::String& output);

/** A file for one test's output, in a folder of the release tests' own. */
juce::File scratchFile (const juce::String& name);
} // namespace halvek::test

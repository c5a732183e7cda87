// The Debian package as a user installs it, on this machine: lintian's verdict, what hosts and desktops find
// once it is installed, and that removing and purging it leave no file of ours behind and every file a user added.

#include "ReleaseFiles.h"

#include <FactoryPresets.h>

#include <gtest/gtest.h>

namespace
{
using namespace halvek::test;

// The name dpkg knows the package by once installed, for querying, removing and purging;
// installing takes the file's path instead.
const char* const packageName = "halvek-vantry";

juce::String packagePath()
{
    return distFile (debianPackageName()).getFullPathName();
}

/** The paths the package holds that are ours alone: shared folders such as /usr/lib/lv2 may stay. */
juce::StringArray ourPaths()
{
    juce::StringArray paths;
    // Reads the list from the package file itself, so it works before installation and still holds
    // after the purge.
    const auto run = runProgram ({ "sh", "-c", "dpkg-deb --fsys-tarfile \"$0\" | tar --list", packagePath() });
    for (auto path : juce::StringArray::fromLines (run.output))
    {
        // Tar lists "./usr/lib/lv2/"; cutting through the first dot and trimming the end gives
        // "/usr/lib/lv2". Later dots, as in ".vst3", stay.
        path = path.fromFirstOccurrenceOf (".", false, false).trimCharactersAtEnd ("/");
        if (path.containsIgnoreCase ("halvek"))
            paths.add (path);
    }
    return paths;
}

bool isInstalled()
{
    const auto status = runProgram ({ "dpkg-query", "--show", "--showformat=${Status}", packageName });
    // "not-installed" contains "installed" too, so it has to be ruled out separately. A package
    // dpkg has no record of fails on the exit code.
    return status.exitCode == 0 && status.output.contains ("installed") && ! status.output.contains ("not-installed");
}

TEST (DebianPackage, LintianFindsNoError)
{
    // Lintian gets ten minutes here instead of runProgram's default of one.
    const auto run = runProgram ({ "lintian", "--no-tag-display-limit", packagePath() }, 600000);
    for (const auto& line : juce::StringArray::fromLines (run.output))
        EXPECT_FALSE (line.startsWith ("E:")) << line;
    // With no output there would be no error lines either, and the loop above would pass without
    // lintian having looked at anything.
    EXPECT_TRUE (run.output.contains (packageName)) << "lintian did not read the package: " << run.output;
}

TEST (DebianPackage, InstallsWorksAndLeavesNothingBehindWhenPurged)
{
    const auto paths = ourPaths();
    // Stops before the system is touched if the list was not read: an empty one would let the
    // check for leftovers at the end pass with nothing to look for.
    ASSERT_TRUE (paths.contains ("/usr/lib/vst3/Halvek Vantry Glisk.vst3")) << paths.joinIntoString ("\n");
    ASSERT_TRUE (paths.contains ("/usr/lib/clap/Halvek Vantry Glisk.clap")) << paths.joinIntoString ("\n");

    const auto install = runAsRoot ({ "dpkg", "--install", packagePath() });
    ASSERT_EQ (install.exitCode, 0) << install.output;
    ASSERT_TRUE (isInstalled());

    {
        SCOPED_TRACE ("LV2 hosts find every plug-in in the system folder");
        // LV2_PATH replaces the usual search path, so a copy in the user's own folder cannot stand
        // in for the installed one.
        const auto run = runProgram ({ "env", "LV2_PATH=/usr/lib/lv2", "lv2ls" });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        for (const auto& bundle : builtBundles())
            EXPECT_TRUE (juce::StringArray::fromLines (run.output).contains (bundle.lv2Uri)) << run.output;
    }
    {
        SCOPED_TRACE ("CLAP hosts find every plug-in in the system folder");
        for (const auto& bundle : builtBundles())
        {
            const auto info = runProgram ({ "/usr/bin/halvek-host", "/usr/lib/clap/" + clapFileName (bundle), "--info" });
            EXPECT_EQ (info.exitCode, 0) << info.output;
            // The line break closes the match, so a longer name that merely begins with this one
            // does not pass.
            EXPECT_TRUE (info.output.contains ("name:       " + juce::String (bundle.pluginName) + "\n")) << info.output;
            EXPECT_TRUE (info.output.contains ("vendor:     Halvek\n")) << info.output;
        }
    }
    for (const auto& format : gliskInEveryFormat ("/usr/lib/vst3/", "/usr/lib/clap/"))
    {
        SCOPED_TRACE ("the installed host renders through the installed " + format.installed + " as the build does");
        const auto installedOutput = scratchFile ("installed.wav");
        const auto builtOutput = scratchFile ("built.wav");
        // The two commands differ only in the host, the plug-in and the output file, so the
        // renders can be compared byte for byte.
        auto installed = gliskDemoRender (format.installed, installedOutput.getFullPathName());
        installed.insert (0, "/usr/bin/halvek-host");
        auto built = gliskDemoRender (format.built.getFullPathName(), builtOutput.getFullPathName());
        built.insert (0, HALVEK_HOST_TOOL);

        const auto fromInstalled = runProgram (installed);
        const auto fromBuilt = runProgram (built);
        ASSERT_EQ (fromInstalled.exitCode, 0) << fromInstalled.output;
        ASSERT_EQ (fromBuilt.exitCode, 0) << fromBuilt.output;
        // Two empty or cut-off files would also be identical, so the size is checked first.
        EXPECT_GT (installedOutput.getSize(), 100000);
        EXPECT_TRUE (installedOutput.hasIdenticalContentTo (builtOutput));
    }
    // getSize gives 0 for a file that does not exist, so this checks both that it is there and
    // that it has content.
    for (const auto& file : manualFiles())
        EXPECT_GT (juce::File ("/usr/share/doc/halvek-vantry/manual").getChildFile (file).getSize(), 0) << file;
    for (const auto& file : vst3PresetFiles())
        EXPECT_GT (juce::File ("/usr/share/vst3/presets").getChildFile (file).getSize(), 0) << file;
    {
        SCOPED_TRACE ("lilv finds the presets of every installed LV2 plug-in");
        for (const auto& bundle : builtBundles())
        {
            const auto info = runProgram ({ "env", "LV2_PATH=/usr/lib/lv2", "lv2info", bundle.lv2Uri });
            for (const auto& preset : halvek::factoryPresetsFor (bundle.pluginName))
                EXPECT_TRUE (info.output.fromFirstOccurrenceOf ("Presets:", false, false).contains (preset.name))
                    << bundle.pluginName << ": " << preset.name;
        }
    }

    // A preset a user saved beside ours is theirs: removing the package must leave it.
    const auto userPreset = juce::File ("/usr/share/vst3/presets/Halvek/Halvek Vantry Glisk/My Own.vstpreset");
    // Written as root because the folder belongs to the system, and after installing so that the
    // removal below meets it. The path has spaces, hence the quoted $0.
    ASSERT_EQ (runAsRoot ({ "sh", "-c", "echo mine > \"$0\"", userPreset.getFullPathName() }).exitCode, 0);
    for (const auto& program : releasedPrograms)
    {
        SCOPED_TRACE (program.command);
        const auto entry = "/usr/share/applications/" + juce::String (program.command) + ".desktop";
        const auto validation = runProgram ({ "desktop-file-validate", entry });
        EXPECT_EQ (validation.exitCode, 0) << validation.output;
        // The validator can print warnings and still exit with 0, so its output must be empty as
        // well.
        EXPECT_TRUE (validation.output.trim().isEmpty()) << validation.output;
        EXPECT_TRUE (juce::File ("/usr/bin").getChildFile (program.command).existsAsFile());
        EXPECT_TRUE (juce::File ("/usr/share/icons/hicolor/48x48/apps").getChildFile (juce::String (program.command) + ".png").existsAsFile());
        EXPECT_TRUE (juce::File ("/usr/share/man/man1").getChildFile (juce::String (program.command) + ".1.gz").existsAsFile());
    }

    const auto remove = runAsRoot ({ "dpkg", "--remove", packageName });
    EXPECT_EQ (remove.exitCode, 0) << remove.output;
    // Removing may keep configuration files and dpkg's record of the package; purging clears those
    // too, so the checks for leftovers come after both.
    const auto purge = runAsRoot ({ "dpkg", "--purge", packageName });
    EXPECT_EQ (purge.exitCode, 0) << purge.output;
    EXPECT_FALSE (isInstalled());
    EXPECT_TRUE (userPreset.existsAsFile()) << "the user's own preset is gone";
    for (const auto& path : paths)
    {
        // Folders above the user's preset have to stay, since they still hold it:
        // /usr/share/vst3/presets/Halvek is skipped here, while a plug-in's bundle must be gone.
        if (! userPreset.isAChildOf (path))
        {
            EXPECT_FALSE (juce::File (path).exists()) << path << " is left behind";
        }
    }
    for (const auto& file : vst3PresetFiles())
        EXPECT_FALSE (juce::File ("/usr/share/vst3/presets").getChildFile (file).exists()) << file << " is left behind";
    // The preset made above outlives the package by design, so the test clears it away itself,
    // only after the checks that need it.
    runAsRoot ({ "rm", "-r", "/usr/share/vst3/presets/Halvek" });
}
} // namespace

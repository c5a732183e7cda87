// The archives a user unpacks by hand hold exactly the plug-ins, their presets, the programs and the manual, and every release file matches
// its published checksum.

#include "ReleaseFiles.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvek::test;

/** Files only: the archives' folder entries follow from them. */
juce::StringArray listedFiles (const juce::StringArray& lister)
{
    // Standard error comes back in the same output, so a warning from the lister would count as a
    // file and fail the comparison.
    const auto run = runProgram (lister);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    juce::StringArray files;
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.isNotEmpty() && ! line.endsWithChar ('/'))
            files.add (line);
    // Both sides of the comparison are sorted the same way, so the order of entries inside an
    // archive does not matter.
    files.sort (false);
    return files;
}

juce::StringArray expectedLinuxFiles()
{
    const auto top = linuxArchiveTop() + "/";
    juce::StringArray files { top + "INSTALL", top + "bin/halvek-host" };
    for (const auto& file : manualFiles())
        files.add (top + "manual/" + file);
    for (const auto& program : releasedPrograms)
        files.add (top + "bin/" + program.command);
    for (const auto& bundle : builtBundles())
    {
        const juce::String name (bundle.pluginName);
        // The binary lies deep in the bundle folder and shares its name: a plug-in called X gives
        // .vst3/X.vst3/Contents/x86_64-linux/X.so. The LV2 binary below takes a lib prefix
        // instead.
        files.add (top + ".vst3/" + name + ".vst3/Contents/x86_64-linux/" + name + ".so");
        for (const auto& file : { "dsp.ttl", "manifest.ttl", "ui.ttl" })
            files.add (top + ".lv2/" + name + ".lv2/" + file);
        files.add (top + ".lv2/" + name + ".lv2/lib" + name + ".so");
        files.add (top + ".clap/" + clapFileName (bundle));
        for (const auto& file : lv2PresetFiles (bundle))
            files.add (top + ".lv2/" + name + ".lv2/" + file);
    }
    for (const auto& file : vst3PresetFiles())
        files.add (top + ".vst3/presets/" + file);
    files.sort (false);
    return files;
}

// Differs from the Linux list in more than folders: there are no LV2 entries, and programs go by
// windowsName instead of command.
juce::StringArray expectedWindowsFiles()
{
    const auto top = windowsArchiveTop() + "/";
    juce::StringArray files { top + "INSTALL.txt", top + "Programs/halvek-host.exe" };
    for (const auto& file : manualFiles())
        files.add (top + "manual/" + file);
    for (const auto& program : releasedPrograms)
        files.add (top + "Programs/" + program.windowsName + ".exe");
    for (const auto& bundle : builtBundles())
    {
        const juce::String name (bundle.pluginName);
        files.add (top + "VST3/" + name + ".vst3/Contents/x86_64-win/" + name + ".vst3");
        files.add (top + "CLAP/" + clapFileName (bundle));
    }
    for (const auto& file : vst3PresetFiles())
        files.add (top + "VST3 Presets/" + file);
    files.sort (false);
    return files;
}

TEST (ReleaseArchives, HoldExactlyThePlugInsPresetsProgramsAndManual)
{
    const struct
    {
        juce::String archive;
        juce::StringArray lister;
        juce::StringArray expected;
    } archives[] = {
        { linuxArchiveTop() + ".tar.xz", { "tar", "--list", "--xz", "--file" }, expectedLinuxFiles() },
        { windowsArchiveTop() + ".zip", { "zipinfo", "-1" }, expectedWindowsFiles() },
    };

    for (const auto& archive : archives)
    {
        SCOPED_TRACE (archive.archive);
        auto lister = archive.lister;
        // The path must come last: tar's --file takes the argument after it as the archive to
        // read.
        lister.add (distFile (archive.archive).getFullPathName());
        // Joined line by line so a failure shows which entries differ. An entry that is missing,
        // extra or listed twice fails alike.
        EXPECT_EQ (listedFiles (lister).joinIntoString ("\n"), archive.expected.joinIntoString ("\n"));
    }
}

TEST (ReleaseFiles, AreEveryOneListedWithAMatchingChecksum)
{
    juce::StringArray written;
    // Looks only at the folder's top level. The checksum list is left out because it cannot hold
    // its own checksum.
    for (const auto& file : juce::File (HALVEK_DIST_DIR).findChildFiles (juce::File::findFiles, false))
        if (file.getFileName() != "SHA256SUMS")
            written.add (file.getFileName());
    written.sort (false);
    juce::StringArray expected { debianPackageName(), linuxArchiveTop() + ".tar.xz", windowsArchiveTop() + ".zip",
                                 windowsInstallerName() };
    expected.sort (false);
    EXPECT_EQ (written, expected);

    juce::StringArray listed;
    for (const auto& line : juce::StringArray::fromLines (distFile ("SHA256SUMS").loadFileAsString()))
        if (line.isNotEmpty())
            listed.add (line.fromFirstOccurrenceOf ("  ", false, false));
    listed.sort (false);
    // sha256sum checks only the files its list names, so one left off the list would otherwise go
    // unnoticed.
    EXPECT_EQ (listed, written);

    // The folder arrives as $0, so spaces in its path do no harm. The names in the list are
    // relative, hence the cd first; --strict also fails on malformed lines.
    const auto check = runProgram ({ "sh", "-c", "cd \"$0\" && sha256sum --check --strict SHA256SUMS", HALVEK_DIST_DIR });
    EXPECT_EQ (check.exitCode, 0) << check.output;
}
} // namespace

// The Windows installer as a user runs it, silently, under Wine: what it installs and registers, that the installed
// host and plug-in render as the Linux build does, that installing again upgrades in place, and that the
// uninstaller takes away everything the installer made.

#include "ReleaseFiles.h"
#include "WineRun.h"
#include "WrittenAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using namespace halvek::test;

// Queried twice: the key must be there after installing and gone after uninstalling.
const char* const uninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\HalvekVantry";

juce::File driveC()
{
    // Without WINEPREFIX, Wine keeps its drive C under .wine in the home folder, so the same
    // fallback is needed to look where the installer wrote.
    const auto* prefix = std::getenv ("WINEPREFIX");
    return juce::File (prefix != nullptr ? prefix : (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + "/.wine"))
        .getChildFile ("drive_c");
}

juce::File vst3Folder()
{
    return driveC().getChildFile ("Program Files/Common Files/VST3");
}

/** Where CLAP hosts look for the machine's plug-ins. */
juce::File clapFolder()
{
    return driveC().getChildFile ("Program Files/Common Files/CLAP");
}

juce::File programFolder()
{
    return driveC().getChildFile ("Program Files/Halvek/Vantry");
}

/** Where VST3 hosts look for factory presets on Windows. */
juce::File presetFolder()
{
    return driveC().getChildFile ("ProgramData/VST3 Presets");
}

juce::File menuFolder()
{
    return driveC().getChildFile ("ProgramData/Microsoft/Windows/Start Menu/Programs/Halvek Vantry");
}

/** Everything the installer puts on disk. */
juce::Array<juce::File> installedFiles()
{
    // The test walks this list three times: each file must be there after the install and after
    // the upgrade, and gone after the uninstall. A file added here is covered at all three stages.
    juce::Array<juce::File> files { programFolder().getChildFile ("halvek-host.exe"), programFolder().getChildFile ("Uninstall.exe") };
    for (const auto& bundle : builtBundles())
    {
        const juce::String name (bundle.pluginName);
        // A VST3 plug-in is a folder on Windows too; the binary lies deep inside it and repeats
        // the folder's name, extension included.
        files.add (vst3Folder().getChildFile (name + ".vst3/Contents/x86_64-win/" + name + ".vst3"));
        files.add (clapFolder().getChildFile (clapFileName (bundle)));
    }
    for (const auto& program : releasedPrograms)
    {
        files.add (programFolder().getChildFile (juce::String (program.windowsName) + ".exe"));
        files.add (menuFolder().getChildFile (juce::String (program.windowsName) + ".lnk"));
    }
    for (const auto& file : manualFiles())
        files.add (programFolder().getChildFile ("manual/" + file));
    files.add (menuFolder().getChildFile ("Halvek Vantry Manual.lnk"));
    for (const auto& file : vst3PresetFiles())
        files.add (presetFolder().getChildFile (file));
    return files;
}

ToolRun runInstaller()
{
    const auto run = runUnderWine ({ windowsPath (distFile (windowsInstallerName())), "/S" }, 600000);
    // Callers look at the disk and the registry as soon as this returns, so Wine is waited for
    // first.
    waitForWine();
    return run;
}

int occurrences (const juce::String& text, const juce::String& part)
{
    int count = 0;
    // The search goes on one character after the last hit, so overlapping hits count: "aa" is
    // found twice in "aaa".
    for (auto at = text.indexOf (part); at >= 0; at = text.indexOf (at + 1, part))
        ++count;
    return count;
}

/** Whether a file's bytes hold the text, as Windows writes it in a shortcut: in ANSI or in UTF-16. */
bool holdsText (const juce::File& file, const juce::String& text)
{
    juce::MemoryBlock bytes;
    // A file that cannot be read leaves the block empty, and the text is then not found.
    file.loadFileAsData (bytes);
    const auto* begin = static_cast<const char*> (bytes.getData());
    const auto* end = begin + bytes.getSize();
    std::string ansi = text.toStdString(), wide;
    // Putting a zero byte after each character gives UTF-16 in little-endian order, "ma" becoming
    // 6D 00 61 00. This holds for plain ASCII text only.
    for (const auto c : ansi)
        wide += { c, '\0' };
    return std::search (begin, end, ansi.begin(), ansi.end()) != end || std::search (begin, end, wide.begin(), wide.end()) != end;
}

ToolRun queryUninstallEntries()
{
    // The whole Uninstall branch is listed, subkeys included, so a second entry under another key
    // name would show up too.
    return runUnderWine ({ "reg", "query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "/s" });
}

TEST (WindowsInstaller, InstallsRendersUpgradesAndUninstallsCleanly)
{
    // The stages below build on each other: the upgrade needs this install, and the uninstaller
    // must face what both runs left.
    const auto install = runInstaller();
    ASSERT_EQ (install.exitCode, 0) << install.output;
    for (const auto& file : installedFiles())
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName() << " is not installed";

    EXPECT_TRUE (holdsText (menuFolder().getChildFile ("Halvek Vantry Manual.lnk"), "manual\\index.html"))
        << "the manual's shortcut does not lead to its front page";
    for (const auto& bundle : builtBundles())
        EXPECT_TRUE (clapFolder().getChildFile (clapFileName (bundle))
                         .hasIdenticalContentTo (juce::File (HALVEK_WINDOWS_CLAP_DIR).getChildFile (clapFileName (bundle))))
            << bundle.pluginName << ": the installed CLAP plug-in is not the cross-built one";

    {
        SCOPED_TRACE ("the uninstaller is registered in Add/Remove Programs");
        const auto entry = runUnderWine ({ "reg", "query", uninstallKey });
        ASSERT_EQ (entry.exitCode, 0) << entry.output;
        // The gaps are four spaces, as reg prints them between name, type and value. For
        // EstimatedSize only the name and type are compared, not the number.
        const juce::StringArray values { "DisplayName    REG_SZ    Halvek Vantry",
                                         juce::String ("DisplayVersion    REG_SZ    ") + HALVEK_VERSION,
                                         "Publisher    REG_SZ    Halvek",
                                         "UninstallString    REG_SZ    \"C:\\Program Files\\Halvek\\Vantry\\Uninstall.exe\"",
                                         "EstimatedSize    REG_DWORD" };
        for (const auto& value : values)
            EXPECT_TRUE (entry.output.contains (value)) << value << " is not in\n" << entry.output;
    }
    for (const auto& format : gliskInEveryFormat ("C:\\Program Files\\Common Files\\VST3\\", "C:\\Program Files\\Common Files\\CLAP\\"))
    {
        SCOPED_TRACE ("the installed host renders the demo through the installed " + format.installed + " as the Linux build does");
        // Both formats render to the same two scratch files, one after the other, so each pair is
        // read before the next pass overwrites it.
        const auto windowsOutput = scratchFile ("installed-windows.wav");
        const auto linuxOutput = scratchFile ("built-linux.wav");
        auto windows = gliskDemoRender (format.installed, windowsPath (windowsOutput));
        // gliskDemoRender gives the arguments only; the host program goes in front, the Windows
        // one here and the Linux one below.
        windows.insert (0, "C:\\Program Files\\Halvek\\Vantry\\halvek-host.exe");
        const auto fromWindows = runUnderWine (windows);
        auto built = gliskDemoRender (format.built.getFullPathName(), linuxOutput.getFullPathName());
        built.insert (0, HALVEK_HOST_TOOL);
        const auto fromLinux = runProgram (built);
        ASSERT_EQ (fromWindows.exitCode, 0) << fromWindows.output;
        ASSERT_EQ (fromLinux.exitCode, 0) << fromLinux.output;

        const auto windowsAudio = readWrittenAudio (windowsOutput).audio;
        const auto linuxAudio = readWrittenAudio (linuxOutput).audio;
        // Sample by sample comparison needs equal lengths, so a shorter or longer render stops the
        // test here.
        ASSERT_EQ (windowsAudio.getNumSamples(), linuxAudio.getNumSamples());
        // Two silent renders would agree perfectly, so the peak must first pass 0.1, which is -20
        // dBFS.
        ASSERT_GT (linuxAudio.getMagnitude (0, linuxAudio.getNumSamples()), 0.1f) << "the render is silent";
        const auto largestDb = largestDifferenceDecibels (windowsAudio, linuxAudio);
        std::cout << format.installed << " under Wine: largest difference to the Linux render " << largestDb << " dBFS\n";
        // -100 dBFS is an amplitude of 0.00001: the two builds may differ by tiny rounding, not by
        // anything larger.
        EXPECT_LT (largestDb, -100.0f);
    }
    {
        SCOPED_TRACE ("installing again upgrades in place");
        const auto again = runInstaller();
        ASSERT_EQ (again.exitCode, 0) << again.output;
        const auto entries = queryUninstallEntries();
        // Exactly one entry: two would mean the second run registered itself beside the first,
        // none that it lost the registration.
        EXPECT_EQ (occurrences (entries.output, "DisplayName    REG_SZ    Halvek Vantry"), 1) << entries.output;
        for (const auto& file : installedFiles())
            EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName() << " is gone after the upgrade";
    }

    // A preset a user saved beside ours is theirs: the uninstaller must leave it.
    const auto userPreset = presetFolder().getChildFile ("Halvek/Halvek Vantry Glisk/My Own.vstpreset");
    // The file lies in the folder the Glisk's factory presets were installed into, so removing
    // that folder whole would take it along.
    ASSERT_TRUE (userPreset.replaceWithText ("mine"));

    const auto uninstall = runUnderWine ({ "C:\\Program Files\\Halvek\\Vantry\\Uninstall.exe", "/S" });
    waitForWine();
    EXPECT_EQ (uninstall.exitCode, 0) << uninstall.output;
    // exists() also catches a folder of that name, which existsAsFile() would let pass.
    for (const auto& file : installedFiles())
        EXPECT_FALSE (file.exists()) << file.getFullPathName() << " is left behind";
    // The list above names only the binary inside each bundle; this looks at the bundle folder
    // around it.
    for (const auto& bundle : builtBundles())
        EXPECT_FALSE (vst3Folder().getChildFile (juce::String (bundle.pluginName) + ".vst3").exists()) << bundle.pluginName;
    // The parent is "Program Files/Halvek". The CLAP folder can only go if it holds no other
    // plug-ins, so the Wine prefix must start without any.
    for (const auto& folder : { programFolder(), programFolder().getParentDirectory(), menuFolder(), clapFolder() })
        EXPECT_FALSE (folder.exists()) << folder.getFullPathName() << " is left behind";
    EXPECT_TRUE (userPreset.existsAsFile()) << "the user's own preset is gone";
    // Two levels up from the preset is the "Halvek" folder under the VST3 presets, which the
    // uninstaller had to leave for the user's file; it goes now so that the next run finds none of
    // it.
    userPreset.getParentDirectory().getParentDirectory().deleteRecursively();
    // reg exits with an error for a key that does not exist, which is the outcome wanted here.
    EXPECT_NE (runUnderWine ({ "reg", "query", uninstallKey }).exitCode, 0) << "the uninstall entry is left behind";
}
} // namespace

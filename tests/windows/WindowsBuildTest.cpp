// The cross-built Windows modules as a Windows host meets them: the Windows build of our host,
// run by Wine, against the Linux build of the same sources.

#include "WindowsBuild.h"
#include "WineRun.h"
#include "WrittenAudio.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
using namespace halvek::test;

/** Every continuous parameter at 70 % of its range and the limiter on, so every stage of the bundle works. */
juce::StringArray drivenSettings (const BuiltBundle& bundle)
{
    // A range of -12 to 12 gives -12 + 0.7 * 24 = 4.8. Switches other than the limiter get no
    // argument and keep the host's own starting value.
    juce::StringArray settings;
    for (const auto* name : bundle.parameterNames)
    {
        const auto& parameter = expectedParameter (name);
        if (! parameter.isSwitch)
            settings.addArray ({ "--set", juce::String (parameter.id) + "=" + juce::String (parameter.low + 0.7 * (parameter.high - parameter.low)) });
        else if (juce::String (parameter.id) == "limiter_enabled")
            settings.addArray ({ "--set", "limiter_enabled=on" });
    }
    return settings;
}

// What the loader of any Windows machine provides; a MinGW runtime DLL here would be missing on a user's.
const juce::StringArray windowsSystemLibraries { "advapi32.dll", "comdlg32.dll", "dxgi.dll", "gdi32.dll", "imm32.dll",
                                                 "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
                                                 "shlwapi.dll", "user32.dll", "version.dll", "wininet.dll", "winmm.dll",
                                                 "ws2_32.dll", "wsock32.dll" };

juce::StringArray importedLibraries (const juce::File& binary)
{
    // The names come from the "DLL Name:" lines that objdump prints for the import table. They are
    // lower-cased because Windows ignores case in them and the list above is in lower case. If the
    // tool prints no such line the result is empty, so callers check for that.
    const auto run = runProgram ({ "x86_64-w64-mingw32-objdump", "-p", binary.getFullPathName() });
    juce::StringArray libraries;
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.trim().startsWith ("DLL Name:"))
            libraries.add (line.fromFirstOccurrenceOf ("DLL Name:", false, false).trim().toLowerCase());
    return libraries;
}

} // namespace

namespace halvek::test
{
// Test names show the module, not the record's bytes.
void PrintTo (const BuiltBundle& bundle, std::ostream* out)
{
    *out << bundle.pluginName;
}
} // namespace halvek::test

namespace
{
// Carries one built bundle as its parameter, so each TEST_P below runs once per module.
class WindowsBundle : public ::testing::TestWithParam<BuiltBundle>
{
};

void expectOnlySystemLibraries (const juce::File& module)
{
    ASSERT_TRUE (module.existsAsFile()) << module.getFullPathName();

    const auto libraries = importedLibraries (module);
    // Guards the loop below, which would pass on an empty list. A Windows module imports
    // kernel32.dll, so its absence means the table was not read.
    ASSERT_TRUE (libraries.contains ("kernel32.dll")) << "objdump read no import table from " << module.getFullPathName();
    for (const auto& library : libraries)
        EXPECT_TRUE (windowsSystemLibraries.contains (library)) << module.getFileName() << " imports " << library;
}

/** The Windows file under Wine against the Linux one, the module driven hard through the demo programme. */
void expectSameRender (const BuiltBundle& bundle, const juce::File& windowsFile, const juce::File& linuxFile,
                       const juce::String& format)
{
    const auto settings = drivenSettings (bundle);
    // Code and format together keep the renders of different modules, and of one module's VST3 and
    // CLAP, from overwriting each other in the shared folder.
    const auto name = juce::String (bundle.pluginCode) + "-" + format;
    const auto windowsOutput = scratch (name + "-windows.wav");
    const auto linuxOutput = scratch (name + "-linux.wav");

    auto windowsArguments = settings;
    // The program under Wine needs a Windows path for the file, while the Linux host below takes
    // the native path to its own.
    windowsArguments.addArray ({ "--demo", "4", "--output", windowsPath (windowsOutput) });
    auto linuxArguments = settings;
    linuxArguments.addArray ({ "--demo", "4", "--output", linuxOutput.getFullPathName() });

    const auto fromWindows = runWindowsHost (windowsFile, windowsArguments);
    const auto fromLinux = runLinuxHost (linuxFile, linuxArguments);
    // Exit codes come before the files are read, since the folder may still hold renders from an
    // earlier run that would compare well.
    ASSERT_EQ (fromWindows.exitCode, 0) << fromWindows.output;
    ASSERT_EQ (fromLinux.exitCode, 0) << fromLinux.output;

    const auto windowsAudio = readWrittenAudio (windowsOutput).audio;
    const auto linuxAudio = readWrittenAudio (linuxOutput).audio;
    // Channels and length must match before the samples are compared one against one.
    ASSERT_EQ (windowsAudio.getNumChannels(), linuxAudio.getNumChannels());
    ASSERT_EQ (windowsAudio.getNumSamples(), linuxAudio.getNumSamples());
    // Two silent files would agree perfectly, so the render has to peak above 0.1, which is -20
    // dBFS.
    ASSERT_GT (linuxAudio.getMagnitude (0, linuxAudio.getNumSamples()), 0.1f) << "the render is silent";

    // The same float code; only the C runtimes' last bits in exp, tanh and the like may differ.
    const auto largestDb = largestDifferenceDecibels (windowsAudio, linuxAudio);
    std::cout << bundle.pluginName << " " << format << ": largest Windows-Linux difference " << largestDb << " dBFS\n";
    // -100 dBFS is an amplitude of 0.00001, about a third of one 16-bit step (1 / 32768, or
    // 0.00003).
    EXPECT_LT (largestDb, -100.0f);
}

TEST_P (WindowsBundle, IsLaidOutAsAWindowsVst3BundleImportingOnlySystemLibraries)
{
    // The path is built from the bundle layout, so a binary in the wrong place already fails the
    // existence check.
    expectOnlySystemLibraries (windowsModule (GetParam()));
}

TEST_P (WindowsBundle, ClapImportsOnlySystemLibraries)
{
    expectOnlySystemLibraries (windowsClap (GetParam()));
}

TEST_P (WindowsBundle, ShowsAWindowsHostWhatTheLinuxBuildShows)
{
    const auto fromWindows = runWindowsHost (windowsBundle (GetParam()), { "--info" });
    const auto fromLinux = runLinuxHost (bundleFile (GetParam()), { "--info" });

    ASSERT_EQ (fromWindows.exitCode, 0) << fromWindows.output;
    ASSERT_EQ (fromLinux.exitCode, 0) << fromLinux.output;
    // Equal output alone would also hold for two empty listings, so the module's name has to
    // appear.
    EXPECT_TRUE (fromWindows.output.contains (GetParam().pluginName)) << fromWindows.output;
    EXPECT_EQ (fromWindows.output, fromLinux.output);
}

TEST_P (WindowsBundle, RendersWhatTheLinuxBuildRenders)
{
    expectSameRender (GetParam(), windowsBundle (GetParam()), bundleFile (GetParam()), "VST3");
}

TEST_P (WindowsBundle, ClapRendersWhatTheLinuxBuildRenders)
{
    expectSameRender (GetParam(), windowsClap (GetParam()), clapFile (GetParam()), "CLAP");
}

// GoogleTest allows only letters, digits and underscores in these names and needs them unique, so
// the short code is used, not the plug-in's name, which can hold spaces.
INSTANTIATE_TEST_SUITE_P (EveryModule, WindowsBundle, ::testing::ValuesIn (builtBundles()),
                          [] (const auto& testCase) { return std::string (testCase.param.pluginCode); });

TEST (WindowsHost, ImportsOnlySystemLibraries)
{
    const auto libraries = importedLibraries (windowsBuildFolder().getChildFile ("tools/halvek-host.exe"));
    // An empty list would make the loop below pass without checking an import.
    ASSERT_FALSE (libraries.isEmpty());
    for (const auto& library : libraries)
        EXPECT_TRUE (windowsSystemLibraries.contains (library)) << "halvek-host.exe imports " << library;
}

TEST (WindowsEditor, GliskPageShowsUnderWineAsOnLinux)
{
    const auto& glisk = builtBundles().front();
    const auto windowsShot = scratch ("glisk-windows.png");
    const auto linuxShot = scratch ("glisk-linux.png");
    // A picture left by an earlier run would load as valid, so it goes first; a valid image
    // afterwards was written by this run.
    windowsShot.deleteFile();

    const auto fromWindows = runWindowsHost (windowsBundle (glisk), { "--set", "air=0.6", "--screenshot", windowsPath (windowsShot) });
    const auto fromLinux = runLinuxHost (bundleFile (glisk), { "--set", "air=0.6", "--screenshot", linuxShot.getFullPathName() });
    ASSERT_EQ (fromWindows.exitCode, 0) << fromWindows.output;
    ASSERT_EQ (fromLinux.exitCode, 0) << fromLinux.output;

    const auto windowsImage = juce::ImageFileFormat::loadFrom (windowsShot);
    const auto linuxImage = juce::ImageFileFormat::loadFrom (linuxShot);
    ASSERT_TRUE (windowsImage.isValid()) << fromWindows.output;
    ASSERT_EQ (windowsImage.getBounds(), juce::Rectangle<int> (330, 440));
    // Equal bounds are needed before the loops, which use the Linux picture's size to index both.
    ASSERT_EQ (linuxImage.getBounds(), windowsImage.getBounds());

    // The sun's disc at this size and amount: its surface turns with the art clock, so it differs between
    // any two shots. Everything else is the same picture, but for how each platform rasterises text.
    const juce::Rectangle<int> sun { 118, 110, 99, 107 };
    int differing = 0, outside = 0, sunPixels = 0;
    for (int y = 0; y < linuxImage.getHeight(); ++y)
        for (int x = 0; x < linuxImage.getWidth(); ++x)
        {
            const auto a = windowsImage.getPixelAt (x, y);
            const auto b = linuxImage.getPixelAt (x, y);
            if (sun.contains (x, y))
            {
                // Counts clearly red pixels in the Windows picture only: red 200 with blue 60
                // counts, since 200 is above both 150 and 140. This area is left out of the
                // comparison, so the count is what shows the disc was drawn.
                sunPixels += a.getRed() > 150 && a.getRed() > a.getBlue() + 80 ? 1 : 0;
                continue;
            }
            // Adds up the differences of the three colour channels. Differences of 10, 8 and 6
            // give 24 and still pass as the same pixel; 25 counts as different.
            const auto distance = std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                                  + std::abs (a.getBlue() - b.getBlue());
            ++outside;
            differing += distance > 24 ? 1 : 0;
        }

    // The page has 330 * 440 = 145200 pixels and the sun's rectangle 99 * 107 = 10593, which
    // leaves 134607 outside. At a limit of 0.005, up to 673 of them may differ. The cast keeps the
    // division from truncating to 0.
    const auto share = static_cast<double> (differing) / outside;
    std::cout << "Glisk page: " << share * 100.0 << " % of pixels outside the sun differ between Windows and Linux\n";
    EXPECT_LT (share, 0.005);
    // Integer division makes the bound 5296, so at least 5297 pixels must be red.
    EXPECT_GT (sunPixels, sun.getWidth() * sun.getHeight() / 2) << "no red sun on the Windows page";
}
} // namespace

TEST (WindowsHost, ReportsTheLoudnessTheLinuxHostReports)
{
    const auto& glisk = builtBundles().front();
    const auto windowsJson = scratch ("report-windows.json"), linuxJson = scratch ("report-linux.json");
    // Both runs share these settings, so only the host and the output paths differ between the two
    // reports.
    const juce::StringArray settings { "--set", "air=0.7", "--demo", "4", "--report" };

    auto windowsArguments = settings;
    windowsArguments.addArray ({ "--output", windowsPath (scratch ("report-windows.wav")), "--report-json", windowsPath (windowsJson) });
    auto linuxArguments = settings;
    linuxArguments.addArray ({ "--output", scratch ("report-linux.wav").getFullPathName(), "--report-json", linuxJson.getFullPathName() });

    const auto fromWindows = runWindowsHost (windowsBundle (glisk), windowsArguments);
    const auto fromLinux = runLinuxHost (bundleFile (glisk), linuxArguments);
    ASSERT_EQ (fromWindows.exitCode, 0) << fromWindows.output;
    ASSERT_EQ (fromLinux.exitCode, 0) << fromLinux.output;
    // Matches the printed label with its exact spacing, so a change to the report's column layout
    // has to be made here as well.
    EXPECT_TRUE (fromWindows.output.contains ("true peak        dBTP")) << fromWindows.output;

    // libebur128 built for Windows from the same source measures the same audio.
    const auto windowsReport = juce::JSON::parse (windowsJson), linuxReport = juce::JSON::parse (linuxJson);
    for (const auto* side : { "input", "output" })
        for (const auto* figure : { "integrated_lufs", "loudness_range_lu", "max_momentary_lufs", "max_shortterm_lufs",
                                    "sample_peak_dbfs", "true_peak_dbtp" })
        {
            // A juce::var without the property converts to 0, so a figure absent from both reports
            // would otherwise agree at 0 and pass.
            ASSERT_TRUE (linuxReport[side].hasProperty (figure)) << linuxJson.loadFileAsString();
            // The tolerance is absolute, in the figure's own unit: -14.00 against -14.01 passes,
            // -14.00 against -14.03 fails.
            EXPECT_NEAR (static_cast<double> (windowsReport[side][figure]), static_cast<double> (linuxReport[side][figure]), 0.02)
                << side << " " << figure;
        }
}

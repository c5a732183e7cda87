// The plug-in's own menu in the Windows build, as a Windows host shows it under Wine: the panel in halvek-host's
// window, a real right-click and the keys, and what the plug-in saved read back by the Linux build.

#include "PluginMenuLayout.h"
#include "TestInput.h"
#include "TopLevelWindows.h"
#include "WindowsBuild.h"
#include "WineRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace
{
using namespace halvek::test;

const char* const glisk = "Halvek Vantry Glisk";
const juce::Rectangle<int> gliskPage (330, 440);

// The Wine user's profile, where the Windows build keeps its settings and the user's presets.
juce::File wineUserProfile()
{
    auto prefix = juce::SystemStats::getEnvironmentVariable ("WINEPREFIX", {});
    const auto users = (prefix.isNotEmpty() ? juce::File (prefix) : juce::File ("~/.wine")).getChildFile ("drive_c/users");
    for (const auto& entry : juce::RangedDirectoryIterator (users, false, "*", juce::File::findDirectories))
        if (entry.getFile().getFileName() != "Public")
            return entry.getFile();
    return {};
}

// What the plug-in writes for its user on Windows, cleared before and after so that no run sees another's.
struct WindowsUserFiles
{
    WindowsUserFiles() { clear(); }
    ~WindowsUserFiles() { clear(); }

    juce::File presetFile (const juce::String& name) const
    {
        return profile.getChildFile ("Documents/VST3 Presets/Halvek").getChildFile (glisk).getChildFile (name + ".vstpreset");
    }
    juce::File lv2Bundle (const juce::String& name) const
    {
        return profile.getChildFile ("AppData/Roaming/LV2").getChildFile (juce::String (glisk) + " - " + name + ".lv2");
    }
    juce::File settings() const { return profile.getChildFile ("AppData/Roaming/Halvek/Vantry.settings"); }

    void clear() const
    {
        profile.getChildFile ("Documents/VST3 Presets/Halvek").deleteRecursively();
        profile.getChildFile ("AppData/Roaming/Halvek").deleteRecursively();
        for (const auto& entry : juce::RangedDirectoryIterator (profile.getChildFile ("AppData/Roaming/LV2"), false,
                                                                 "Halvek Vantry *.lv2", juce::File::findDirectories))
            entry.getFile().deleteRecursively();
    }

    const juce::File profile = wineUserProfile();
};

// The settings a state or preset file holds, as the Linux build writes them back: the same bytes for the same settings.
juce::MemoryBlock settingsIn (const juce::StringArray& source)
{
    const auto out = scratch ("menu-settings.state");
    out.deleteFile();
    auto arguments = source;
    arguments.addArray ({ "--save-state", out.getFullPathName() });
    const auto run = runLinuxHost (bundleFile (bundleNamed (glisk)), arguments);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    juce::MemoryBlock bytes;
    out.loadFileAsData (bytes);
    return bytes;
}

juce::MemoryBlock settingsOfFile (const juce::File& file) { return settingsIn ({ "--load-state", file.getFullPathName() }); }
juce::MemoryBlock settingsOfPreset (const char* name) { return settingsIn ({ "--preset", name }); }

// The Glisk panel open in the Windows host's own window, the user's hands on it.
class PanelUnderWine
{
public:
    PanelUnderWine (const juce::File& plugin, const juce::File& savedState)
        : host (startWindowsHost (plugin, { "--edit", "--save-state", windowsPath (savedState) })),
          window (windows.waitForShownWindow (host.processId(), glisk, 60000))
    {
        // Wine draws the frame itself on a display without a window manager: the panel sits in its middle, the
        // caption above it.
        const auto bounds = frame();
        const auto border = (bounds.getWidth() - gliskPage.getWidth()) / 2;
        panel = bounds.getPosition() + juce::Point<int> (border, bounds.getHeight() - gliskPage.getHeight() - border);
        painted = window != 0 && windows.waitForPicture (gliskPage + panel, 60000);
        juce::Thread::sleep (1000);
    }

    bool isOpen() const { return window != 0; }
    bool isPainted() const { return painted; }
    juce::Rectangle<int> frame() const { return windows.screenBounds (window); }

    void focus() { input.clickAt (panel + offTheControls); }

    // Wine takes its time over each window a menu opens or closes.
    void choose (int item, int subItem = 0)
    {
        input.clickAt (panel + offTheControls, 3);
        juce::Thread::sleep (1000);
        input.choose (item, subItem);
        juce::Thread::sleep (1000);
    }

    void saveAs (const juce::String& name)
    {
        choose (savePreset);
        type (name);
    }

    // A name typed into the dialog that asks for one, and Return.
    void type (const juce::String& name)
    {
        input.type (name);
        confirm();
    }

    void confirm()
    {
        input.press ("Return");
        juce::Thread::sleep (1000);
    }

    void pressOnPanel (const char* key, bool control = false)
    {
        focus();
        input.press (key, control);
        juce::Thread::sleep (700);
    }

    /** Closes the window as its close button does; the host saves the state and ends. */
    bool close()
    {
        windows.askToClose (window);
        return host.waitForExit (30000) && WIFEXITED (host.status()) && WEXITSTATUS (host.status()) == 0;
    }

    const TopLevelWindows windows;
    StartedProgram host;

private:
    TopLevelWindows::WindowId window;
    juce::Point<int> panel;
    bool painted = false;
    TestInput input { [] (int milliseconds) { juce::Thread::sleep (milliseconds); } };
};

struct Format
{
    const char* name;
    juce::File (*file) (const BuiltBundle&);
};

const Format formats[] { { "VST3", windowsBundle }, { "CLAP", windowsClap } };
} // namespace

TEST (WindowsMenu, PresetsUndoRedoABTheUsersPresetsAndTheWindowSizeWorkUnderWineAsOnLinux)
{
    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.name);
        const WindowsUserFiles files;
        ASSERT_TRUE (files.profile.isDirectory()) << "no Wine user profile";
        const auto savedState = scratch (juce::String ("menu-") + format.name + ".state");
        savedState.deleteFile();

        PanelUnderWine panel (format.file (bundleNamed (glisk)), savedState);
        ASSERT_TRUE (panel.windows.isOpen());
        ASSERT_TRUE (panel.isOpen()) << "no window \"" << glisk << "\" shown";
        ASSERT_TRUE (panel.isPainted()) << "the panel was never painted";
        const auto opened = panel.frame();

        // The first factory preset from the menu, and the window at 150 %.
        panel.choose (presets, 1);
        panel.choose (windowSizeAfterUndoOrRedo, at150Percent);
        const auto grown = panel.frame();

        // The next preset on Page Down, then back and forth on Windows' keys, each place kept as a preset of the
        // user's.
        panel.pressOnPanel ("Next");
        panel.pressOnPanel ("z", true);
        panel.saveAs ("Undone");
        panel.pressOnPanel ("y", true);
        panel.saveAs ("Redone");

        // The user's presets follow the four factory ones, sorted: "Undone" is the sixth.
        panel.choose (presets, 6);

        // B starts as A and takes the second preset; A comes back as it was.
        panel.choose (slotB + userPresetItems);
        panel.choose (presets, 2);
        panel.choose (slotA + userPresetItems);

        // "Redone" renamed, and a third preset saved and deleted again.
        panel.choose (renamePreset, 1);
        panel.type ("Kept");
        panel.saveAs ("Spare");
        panel.choose (deletePreset, 2);
        panel.confirm();
        ASSERT_TRUE (panel.close()) << "the host did not end when its window was closed";

        EXPECT_EQ (grown.getWidth() - opened.getWidth(), 495 - gliskPage.getWidth());
        EXPECT_EQ (grown.getHeight() - opened.getHeight(), 660 - gliskPage.getHeight());
        EXPECT_TRUE (files.settings().existsAsFile());

        for (const auto* name : { "Undone", "Kept" })
        {
            EXPECT_TRUE (files.presetFile (name).existsAsFile()) << name;
            EXPECT_TRUE (files.lv2Bundle (name).getChildFile ("manifest.ttl").existsAsFile()) << name;
        }
        for (const auto* name : { "Redone", "Spare" })
            EXPECT_FALSE (files.presetFile (name).exists() || files.lv2Bundle (name).exists()) << name;
        const auto gentleAir = settingsOfPreset ("Gentle Air");
        EXPECT_EQ (settingsOfFile (files.presetFile ("Undone")), gentleAir);
        EXPECT_EQ (settingsOfFile (files.presetFile ("Kept")), settingsOfPreset ("Open Top"));
        EXPECT_EQ (settingsOfFile (savedState), gentleAir);
        EXPECT_NE (gentleAir, settingsIn ({})) << "the first preset is the plug-in's defaults";
    }
}

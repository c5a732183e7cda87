// halvek-host --edit as a user runs it: the panel in a window of its own, a preset chosen from its menu there, and
// the rest of the command going on with what was set once the window is closed.

#include "BundleTable.h"
#include "PluginMenuLayout.h"
#include "StartedProgram.h"
#include "TemporaryHome.h"
#include "TestInput.h"
#include "ToolRun.h"
#include "TopLevelWindows.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

// Last: Xlib's macros would clash with names in the headers above.
#include "HaveDisplay.h"

namespace
{
using namespace halvek::test;

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace

TEST (HostToolEdit, GoesOnWithWhatWasSetOnThePanelOnceItsWindowIsClosed)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    const TemporaryHome home;
    const auto glisk = bundleFile (bundleNamed ("Halvek Vantry Glisk")).getFullPathName();
    const auto edited = home.folder().getChildFile ("edited.state");
    const auto expected = home.folder().getChildFile ("expected.state");

    {
        const TopLevelWindows windows;
        StartedProgram host ({ HALVEK_HOST_TOOL, glisk, "--edit", "--save-state", edited.getFullPathName() });
        const auto window = windows.waitForShownWindow (host.processId(), "Halvek Vantry Glisk", 20000);
        ASSERT_NE (window, 0u) << "no window shown";
        juce::Thread::sleep (500);
        EXPECT_EQ (windows.screenBounds (window).getWidth(), 330);

        TestInput input { [] (int milliseconds) { juce::Thread::sleep (milliseconds); } };
        input.clickAt (windows.screenBounds (window).getPosition() + offTheControls, 3);
        juce::Thread::sleep (300);
        input.choose (presets, 1);
        juce::Thread::sleep (500);
        EXPECT_FALSE (edited.exists()) << "saved before the window was closed";

        windows.askToClose (window);
        ASSERT_TRUE (host.waitForExit (10000)) << "still running with its window closed";
        EXPECT_TRUE (WIFEXITED (host.status()) && WEXITSTATUS (host.status()) == 0);
    }

    const auto fromPreset = runProgram ({ HALVEK_HOST_TOOL, glisk, "--preset", "Gentle Air", "--save-state", expected.getFullPathName() });
    ASSERT_EQ (fromPreset.exitCode, 0) << fromPreset.output;
    ASSERT_TRUE (edited.existsAsFile());
    EXPECT_EQ (bytesOf (edited), bytesOf (expected));
}

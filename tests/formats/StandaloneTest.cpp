// The standalone programs as a user starts them: on the display the tests run on (a virtual one under CI) and
// with no audio device, each must show its window and quit cleanly when asked.

#include "PluginMenuLayout.h"
#include "StartedProgram.h"
#include "TestInput.h"
#include "TopLevelWindows.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace
{
using halvek::test::TopLevelWindows;

struct Program
{
    const char* command;
    const char* windowTitle;
};

const Program programs[] = {
    // Titled with the release, so a user can tell which one runs.
    { "halvek-vantry-glisk", "Halvek Vantry Glisk " HALVEK_VERSION },
    { "halvek-vantry-tamsel-master", "Halvek Vantry Tamsel Master " HALVEK_VERSION },
};

/** The program started in a home of its own, as on first start: no saved settings, no remembered device. */
class Started
{
public:
    explicit Started (const Program& program)
        : running ({ juce::File (HALVEK_STANDALONE_DIR).getChildFile (program.command).getFullPathName() },
                   { "HOME=" + madeFolder (home) })
    {
    }

    pid_t pid() const { return running.processId(); }
    bool waitForExit (int milliseconds) { return running.waitForExit (milliseconds); }
    int status() const { return running.status(); }
    juce::File homeFolder() const { return home.getFile(); }

private:
    static juce::String madeFolder (const juce::TemporaryFile& place)
    {
        place.getFile().createDirectory();
        return place.getFile().getFullPathName();
    }

    juce::TemporaryFile home;
    halvek::test::StartedProgram running;
};

struct Ask
{
    const char* how;
    int signal; // 0: the window's close button
};

const Ask asks[] = { { "window closed", 0 }, { "Ctrl-C (SIGINT)", SIGINT }, { "SIGTERM", SIGTERM } };
} // namespace

TEST (Standalone, ShowsItsWindowWithoutAnAudioDeviceAndQuitsCleanlyWhenAsked)
{
    const TopLevelWindows windows;
    ASSERT_TRUE (windows.isOpen()) << "the programs need a display (the tests run under xvfb-run)";

    for (const auto& program : programs)
        for (const auto& ask : asks)
        {
            SCOPED_TRACE (juce::String (program.command) + ", " + ask.how);
            Started started (program);
            ASSERT_NE (started.pid(), 0) << "cannot start " << HALVEK_STANDALONE_DIR << "/" << program.command;

            const auto window = windows.waitForShownWindow (started.pid(), program.windowTitle, 20000);
            ASSERT_NE (window, 0u) << "no window \"" << program.windowTitle << "\" shown";

            // JUCE can leave a client message that comes while it is still starting in Xlib's queue until
            // the next event arrives; a person takes longer than this to ask a program to quit.
            juce::Thread::sleep (1000);
            if (ask.signal == 0)
                windows.askToClose (window);
            else
                ::kill (started.pid(), ask.signal);

            ASSERT_TRUE (started.waitForExit (10000)) << "still running";
            ASSERT_TRUE (WIFEXITED (started.status())) << "ended by signal " << WTERMSIG (started.status());
            EXPECT_EQ (WEXITSTATUS (started.status()), 0);
        }
}

TEST (Standalone, TheOptionsMenuHoldsThePlugInsMenuWhoseWindowSizeGrowsTheWindow)
{
    const TopLevelWindows windows;
    ASSERT_TRUE (windows.isOpen()) << "the programs need a display (the tests run under xvfb-run)";

    const auto& glisk = programs[0];
    Started started (glisk);
    ASSERT_NE (started.pid(), 0);
    const auto window = windows.waitForShownWindow (started.pid(), glisk.windowTitle, 20000);
    ASSERT_NE (window, 0u);
    juce::Thread::sleep (1000);
    const auto opened = windows.screenBounds (window);

    // The Options button at the title bar's left; the pointer then leaves the menu, so that nothing is highlighted
    // and the keys count from its top: JUCE's four items, then the plug-in's.
    halvek::test::TestInput input { [] (int milliseconds) { juce::Thread::sleep (milliseconds); } };
    input.clickAt (opened.getPosition() + juce::Point<int> (38, 15));
    input.moveTo (opened.getBottomRight() + juce::Point<int> (300, 300));
    input.choose (4 + halvek::test::windowSize, halvek::test::at150Percent);
    juce::Thread::sleep (1000);

    const auto grown = windows.screenBounds (window);
    EXPECT_EQ (grown.getWidth() - opened.getWidth(), 165) << "the Glisk page, 330 wide, at 150 %";
    EXPECT_TRUE (started.homeFolder().getChildFile (".config/Halvek/Vantry.settings").existsAsFile());

    windows.askToClose (window);
    ASSERT_TRUE (started.waitForExit (10000));
}

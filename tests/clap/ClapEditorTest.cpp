// The editor inside a window of the host's, as a Linux CLAP host shows it: the host's timer runs the editor while it
// is open, and the plug-in's own message thread runs everything else before and after.

// Before X11's headers, whose macros would rewrite its names.
#include <gtest/gtest.h>

#include "ClapModules.h"
#include "HaveDisplay.h"

#include <X11/Xutil.h>

#include <set>

namespace halvek::test
{
namespace
{
    /** The names of this process's threads. */
    juce::StringArray threadNames()
    {
        juce::StringArray names;
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            names.add (task.getChildFile ("comm").loadFileAsString().trim());
        return names;
    }

    /** The plug-in's own message thread: the one thread besides the main one that keeps the program's name (the
        framework's name for it is too long for the kernel to take). */
    int pluginMessageThreads()
    {
        const auto names = threadNames();
        const auto program = juce::File ("/proc/self/comm").loadFileAsString().trim();
        return static_cast<int> (std::count (names.begin(), names.end(), program)) - 1;
    }

    /** How many colours the window shows: a blank window shows one. */
    size_t coloursIn (Display* display, Window window, unsigned width, unsigned height)
    {
        XImage* image = XGetImage (display, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        std::set<unsigned long> colours;
        for (unsigned y = 0; y < height; y += 3)
            for (unsigned x = 0; x < width; x += 3)
                colours.insert (XGetPixel (image, static_cast<int> (x), static_cast<int> (y)));
        XDestroyImage (image);
        return colours.size();
    }

    /** The host's event loop for a while: its timers, and the descriptors it watches, as they fall due. */
    void driveFor (ClapTestHost& host, int milliseconds)
    {
        for (auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds); juce::Time::getMillisecondCounter() < end;)
        {
            host.runTimers();
            host.runReadyFileDescriptors();
            juce::Thread::sleep (2);
        }
    }
} // namespace

/** How the host runs the editor's messages: by watching the plug-in's file descriptors, or on a timer. */
class ClapEditor : public ::testing::TestWithParam<bool>
{
};

TEST_P (ClapEditor, OpensInTheHostsWindowRunByTheHostAndHandsTheMessagesBackWhenClosed)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no X display";

    // A host's toolkit reports X errors and carries on; Xlib's own handler would end the test at the first one (a
    // window manager's property the bare test display lacks).
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    const Window parent = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1600, 1000, 0, 0, 0);
    XMapWindow (display, parent);
    XSync (display, False);

    ClapFile file (clapFile (clapModuleNamed ("Halvek Vantry Glisk")));
    ASSERT_NE (file.entry(), nullptr);
    ClapTestHost host (*file.entry());
    const bool byDescriptors = GetParam();
    host.watchesFileDescriptors = byDescriptors;
    const auto& plugin = host.plugin();
    const auto* gui = host.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);

    EXPECT_TRUE (gui->is_api_supported (&plugin, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (&plugin, CLAP_WINDOW_API_X11, true));
    EXPECT_EQ (pluginMessageThreads(), 1) << threadNames().joinIntoString (", ");

    ASSERT_TRUE (gui->create (&plugin, CLAP_WINDOW_API_X11, false));
    if (byDescriptors)
    {
        EXPECT_TRUE (host.timers.empty()) << "a host that watches the descriptors needs no timer";
        EXPECT_GE (host.watchedFileDescriptors.size(), 2u) << "the framework's messages and its X display";
    }
    else
    {
        ASSERT_EQ (host.timers.size(), 1u);
        EXPECT_LE (host.timers.front().second, 16u);
    }
    EXPECT_EQ (pluginMessageThreads(), 0) << "the host's main thread runs the editor";

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->set_scale (&plugin, 1.0));
    ASSERT_TRUE (gui->get_size (&plugin, &width, &height));
    EXPECT_GT (width, 200u);
    EXPECT_GT (height, 100u);

    clap_window_t window {};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = parent;
    ASSERT_TRUE (gui->set_parent (&plugin, &window));
    ASSERT_TRUE (gui->show (&plugin));
    driveFor (host, 1500);
    EXPECT_GT (coloursIn (display, parent, width, height), 50u) << "the editor painted nothing";

    ASSERT_TRUE (gui->set_scale (&plugin, 2.0));
    uint32_t scaledWidth = 0, scaledHeight = 0;
    ASSERT_TRUE (gui->get_size (&plugin, &scaledWidth, &scaledHeight));
    EXPECT_NEAR (scaledWidth, 2.0 * width, 2.0);
    EXPECT_NEAR (scaledHeight, 2.0 * height, 2.0);

    gui->destroy (&plugin);
    EXPECT_TRUE (host.timers.empty());
    EXPECT_TRUE (host.watchedFileDescriptors.empty());
    EXPECT_EQ (pluginMessageThreads(), 1) << "the plug-in's own thread runs its messages again";

    XDestroyWindow (display, parent);
    XCloseDisplay (display);
}

INSTANTIATE_TEST_SUITE_P (EitherWay, ClapEditor, ::testing::Values (true, false),
                          [] (const auto& testCase) { return testCase.param ? "ByFileDescriptors" : "OnATimer"; });
} // namespace halvek::test

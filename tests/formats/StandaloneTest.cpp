// The standalone programs as a user starts them: on the display the tests run on (a virtual one under CI) and
// with no audio device, each must show its window and quit cleanly when asked.

#include "TestInput.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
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
    {
        home.getFile().createDirectory();
        const auto path = juce::File (HALVEK_STANDALONE_DIR).getChildFile (program.command).getFullPathName();
        const auto homeVariable = "HOME=" + home.getFile().getFullPathName();

        std::vector<char*> environment;
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (std::strncmp (*variable, "HOME=", 5) != 0)
                environment.push_back (*variable);
        environment.push_back (const_cast<char*> (homeVariable.toRawUTF8()));
        environment.push_back (nullptr);

        char* arguments[] = { const_cast<char*> (path.toRawUTF8()), nullptr };
        if (posix_spawn (&pid, path.toRawUTF8(), nullptr, nullptr, arguments, environment.data()) != 0)
            pid = 0;
    }

    ~Started()
    {
        if (pid != 0 && ! waitForExit (0))
        {
            ::kill (pid, SIGKILL);
            waitForExit (5000);
        }
    }

    /** True once the program has ended within the time, with its wait status in status. */
    bool waitForExit (int milliseconds)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        do
        {
            if (waitpid (pid, &status, WNOHANG) == pid)
            {
                pid = 0;
                return true;
            }
            juce::Thread::sleep (20);
        } while (juce::Time::getMillisecondCounter() < deadline);
        return false;
    }

    pid_t pid = 0;
    int status = 0;

    juce::File homeFolder() const { return home.getFile(); }

private:
    juce::TemporaryFile home;
};

/** Any window listed can be gone by the time it is read (a program that just quit); Xlib's default
    handler would end the test there, leaving the program it started behind. */
XErrorHandler defaultErrorHandler = nullptr;

int ignoreVanishedWindows (::Display* display, XErrorEvent* error)
{
    return error->error_code == BadWindow ? 0 : defaultErrorHandler (display, error);
}

class TopLevelWindows
{
public:
    TopLevelWindows() : display (XOpenDisplay (nullptr))
    {
        defaultErrorHandler = XSetErrorHandler (ignoreVanishedWindows);

        // A window manager makes these before any program starts, and JUCE only looks them up; a bare virtual
        // display has none until someone makes them.
        if (display != nullptr)
        {
            protocols = XInternAtom (display, "WM_PROTOCOLS", False);
            deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
            XSync (display, False);
        }
    }
    ~TopLevelWindows()
    {
        if (display != nullptr)
            XCloseDisplay (display);
        XSetErrorHandler (defaultErrorHandler);
    }

    bool isOpen() const { return display != nullptr; }

    /** The process's top-level window of this title, once shown on screen; 0 until then. */
    Window shownWindow (pid_t pid, const juce::String& title) const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
            return 0;

        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i)
        {
            XWindowAttributes attributes {};
            const auto owner = property (children[i], "_NET_WM_PID", XA_CARDINAL);
            if (owner.getSize() == sizeof (unsigned long) && static_cast<pid_t> (*static_cast<const unsigned long*> (owner.getData())) == pid
                && property (children[i], "WM_NAME", AnyPropertyType).toString() == title
                && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];
        }

        if (children != nullptr)
            XFree (children);
        return found;
    }

    Window waitForShownWindow (pid_t pid, const juce::String& title, int milliseconds) const
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        do
        {
            if (const auto window = shownWindow (pid, title))
                return window;
            juce::Thread::sleep (50);
        } while (juce::Time::getMillisecondCounter() < deadline);
        return 0;
    }

    /** Where a window is on the screen, and its size. */
    juce::Rectangle<int> screenBounds (Window window) const
    {
        XWindowAttributes attributes {};
        int x = 0, y = 0;
        Window child = 0;
        if (XGetWindowAttributes (display, window, &attributes) == 0
            || XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child) == 0)
            return {};
        return { x, y, attributes.width, attributes.height };
    }

    /** What a window manager sends when the user clicks the window's close button. */
    void askToClose (Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long> (deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (display, window, False, NoEventMask, &event);
        XFlush (display);
    }

private:
    /** A window property's items as Xlib hands them over (32-bit items as longs). */
    juce::MemoryBlock property (Window window, const char* name, Atom type) const
    {
        Atom actualType = None;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        juce::MemoryBlock block;
        if (XGetWindowProperty (display, window, XInternAtom (display, name, False), 0, 1024, False, type, &actualType,
                                &format, &items, &remaining, &data) == Success && data != nullptr)
            block.append (data, items * (format == 32 ? sizeof (long) : static_cast<size_t> (format / 8)));
        if (data != nullptr)
            XFree (data);
        return block;
    }

    ::Display* display;
    Atom protocols = None, deleteWindow = None;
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
            ASSERT_NE (started.pid, 0) << "cannot start " << HALVEK_STANDALONE_DIR << "/" << program.command;

            const auto window = windows.waitForShownWindow (started.pid, program.windowTitle, 20000);
            ASSERT_NE (window, 0u) << "no window \"" << program.windowTitle << "\" shown";

            // JUCE can leave a client message that comes while it is still starting in Xlib's queue until
            // the next event arrives; a person takes longer than this to ask a program to quit.
            juce::Thread::sleep (1000);
            if (ask.signal == 0)
                windows.askToClose (window);
            else
                ::kill (started.pid, ask.signal);

            ASSERT_TRUE (started.waitForExit (10000)) << "still running";
            ASSERT_TRUE (WIFEXITED (started.status)) << "ended by signal " << WTERMSIG (started.status);
            EXPECT_EQ (WEXITSTATUS (started.status), 0);
        }
}

TEST (Standalone, TheOptionsMenuHoldsThePlugInsMenuWhoseWindowSizeGrowsTheWindow)
{
    const TopLevelWindows windows;
    ASSERT_TRUE (windows.isOpen()) << "the programs need a display (the tests run under xvfb-run)";

    const auto& glisk = programs[0];
    Started started (glisk);
    ASSERT_NE (started.pid, 0);
    const auto window = windows.waitForShownWindow (started.pid, glisk.windowTitle, 20000);
    ASSERT_NE (window, 0u);
    juce::Thread::sleep (1000);
    const auto opened = windows.screenBounds (window);

    // The Options button at the title bar's left; the pointer then leaves the menu, so that nothing is highlighted
    // and the keys count from its top: JUCE's four items, then the plug-in's, the window's sizes twelfth.
    halvek::test::TestInput input { [] (int milliseconds) { juce::Thread::sleep (milliseconds); } };
    input.clickAt (opened.getPosition() + juce::Point<int> (38, 15));
    input.moveTo (opened.getBottomRight() + juce::Point<int> (300, 300));
    for (int i = 0; i < 12; ++i)
        input.press ("Down");
    input.press ("Right"); // 100 %
    input.press ("Down");
    input.press ("Down"); // 150 %
    input.press ("Return");
    juce::Thread::sleep (1000);

    const auto grown = windows.screenBounds (window);
    EXPECT_EQ (grown.getWidth() - opened.getWidth(), 165) << "the Glisk page, 330 wide, at 150 %";
    EXPECT_TRUE (started.homeFolder().getChildFile (".config/Halvek/Vantry.settings").existsAsFile());

    windows.askToClose (window);
    ASSERT_TRUE (started.waitForExit (10000));
}

#include "TopLevelWindows.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace halvek::test
{
namespace
{
/** Any window listed can be gone by the time it is read (a program that just quit); Xlib's default
    handler would end the test there, leaving the program it started behind. */
XErrorHandler defaultErrorHandler = nullptr;

int ignoreVanishedWindows (::Display* display, XErrorEvent* error)
{
    return error->error_code == BadWindow ? 0 : defaultErrorHandler (display, error);
}

/** Asks until the answer is something, or the time is up; the last answer. */
template <typename Ask>
auto askUntil (Ask&& ask, int milliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    auto answer = ask();
    while (! answer && juce::Time::getMillisecondCounter() < deadline)
    {
        juce::Thread::sleep (50);
        answer = ask();
    }
    return answer;
}
} // namespace

TopLevelWindows::TopLevelWindows() : display (XOpenDisplay (nullptr))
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

TopLevelWindows::~TopLevelWindows()
{
    if (display != nullptr)
        XCloseDisplay (display);
    XSetErrorHandler (defaultErrorHandler);
}

TopLevelWindows::WindowId TopLevelWindows::shownWindow (pid_t pid, const juce::String& title) const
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

TopLevelWindows::WindowId TopLevelWindows::waitForShownWindow (pid_t pid, const juce::String& title, int milliseconds) const
{
    return askUntil ([&] { return shownWindow (pid, title); }, milliseconds);
}

juce::Rectangle<int> TopLevelWindows::screenBounds (WindowId window) const
{
    XWindowAttributes attributes {};
    int x = 0, y = 0;
    Window child = 0;
    if (XGetWindowAttributes (display, window, &attributes) == 0
        || XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child) == 0)
        return {};
    return { x, y, attributes.width, attributes.height };
}

bool TopLevelWindows::waitForPicture (juce::Rectangle<int> screenArea, int milliseconds) const
{
    return askUntil ([&] { return showsPicture (screenArea); }, milliseconds);
}

bool TopLevelWindows::showsPicture (juce::Rectangle<int> screenArea) const
{
    // The screen itself, not the window: a program's child windows are part of what the user sees.
    auto* image = XGetImage (display, DefaultRootWindow (display), screenArea.getX(), screenArea.getY(),
                             static_cast<unsigned int> (screenArea.getWidth()), static_cast<unsigned int> (screenArea.getHeight()),
                             AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;

    const auto first = XGetPixel (image, 0, 0);
    bool differs = false;
    for (int y = 0; y < screenArea.getHeight() && ! differs; ++y)
        for (int x = 0; x < screenArea.getWidth() && ! differs; ++x)
            differs = XGetPixel (image, x, y) != first;
    XDestroyImage (image);
    return differs;
}

void TopLevelWindows::askToClose (WindowId window) const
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

juce::MemoryBlock TopLevelWindows::property (WindowId window, const char* name, unsigned long type) const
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
} // namespace halvek::test

/*
 * Sets up the display over a short-lived X connection of its own: first a mode with the wanted
 * rate, if one is asked for, then the work area. The bench calls it before initialising JUCE, so
 * both are in place when JUCE first looks.
 */
#include "DesktopDisplay.h"

#include "host/VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace halvek::bench
{
namespace
{
void addRefreshRate (Display* display, ::Window root, int width, int height, int refreshHz)
{
    const std::unique_ptr<XRRScreenResources, decltype (&XRRFreeScreenResources)> screen (
        XRRGetScreenResources (display, root), &XRRFreeScreenResources);
    if (screen == nullptr || screen->noutput < 1 || screen->ncrtc < 1)
        return;

    // No blanking: the rate is the pixel clock over the visible pixels alone.
    char name[] = "desktop";
    XRRModeInfo mode {};
    mode.width = mode.hSyncStart = mode.hSyncEnd = mode.hTotal = (unsigned int) width;
    mode.height = mode.vSyncStart = mode.vSyncEnd = mode.vTotal = (unsigned int) height;
    // Clients divide this clock by hTotal * vTotal to get the rate: 1200 x 800 at 60 Hz gives
    // 57,600,000 / 960,000 = 60. The casts keep large products from overflowing int.
    mode.dotClock = (unsigned long) refreshHz * (unsigned long) width * (unsigned long) height;
    mode.name = name;
    mode.nameLength = sizeof (name) - 1;

    const auto id = XRRCreateMode (display, root, &mode);
    // The order matters: the server accepts a mode on a CRTC only once the output it drives lists
    // that mode.
    XRRAddOutputMode (display, screen->outputs[0], id);
    XRRSetCrtcConfig (display, screen.get(), screen->crtcs[0], CurrentTime, 0, 0, id, RR_Rotate_0, screen->outputs, 1);
}

void publishWorkArea (Display* display, ::Window root, int width, int height)
{
    // Xlib takes format 32 data as an array of long, even where long has 64 bits; the 4 below
    // counts elements, not bytes.
    const long area[] { 0, 0, width, height };
    XChangeProperty (display, root, XInternAtom (display, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (area), 4);
}
} // namespace

void makeOwnVirtualDisplayLikeADesktop (int refreshHz)
{
    if (! halvek::host::runsInOwnVirtualDisplay())
        return;

    const std::unique_ptr<Display, decltype (&XCloseDisplay)> display (XOpenDisplay (nullptr), &XCloseDisplay);
    if (display == nullptr)
        return;

    const auto screen = DefaultScreen (display.get());
    const auto root = RootWindow (display.get(), screen);
    const auto width = DisplayWidth (display.get(), screen), height = DisplayHeight (display.get(), screen);
    if (refreshHz > 0)
        addRefreshRate (display.get(), root, width, height, refreshHz);
    publishWorkArea (display.get(), root, width, height);
    // Waits until the server has processed the requests, so the changes are in effect on return.
    XSync (display.get(), False);
}
} // namespace halvek::bench

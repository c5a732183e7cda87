/*
 * Counts drawing through the X Damage extension. The constructor walks the window tree once and
 * registers the innermost windows; from then on the server queues an event for each drawn
 * rectangle, and collect() empties that queue into the totals. Windows created after construction
 * are not watched, so the hosted editor must already be open. If no connection can be made, the
 * counts stay at zero.
 */
#include "WindowDamage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <vector>

namespace halvek::host
{
struct WindowDamage::Connection
{
    Display* display = nullptr;
    int damageEventBase = 0;
    std::vector<Damage> damages;

    // Only the innermost windows: the server reports drawing in a window to every window around
    // it as well, which would count each hosted frame once per window it is nested in.
    void watchTree (::Window window)
    {
        ::Window root {}, parent {}, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return;
        if (count == 0)
            damages.push_back (XDamageCreate (display, window, XDamageReportRawRectangles));
        for (unsigned int i = 0; i < count; ++i)
            watchTree (children[i]);
        if (children != nullptr)
            XFree (children);
    }

    ~Connection()
    {
        if (display == nullptr)
            return;
        // The damage objects are released through the connection, so this comes before closing it.
        for (auto damage : damages)
            XDamageDestroy (display, damage);
        XCloseDisplay (display);
    }
};

WindowDamage::WindowDamage (unsigned long topLevelWindow) : connection (std::make_unique<Connection>())
{
    auto& c = *connection;
    c.display = XOpenDisplay (nullptr);
    int errorBase = 0;
    if (c.display == nullptr || ! XDamageQueryExtension (c.display, &c.damageEventBase, &errorBase))
        return;

    c.watchTree (static_cast<::Window> (topLevelWindow));
    // Waits until the server has handled the registrations, so that drawing after the constructor
    // returns is reported.
    XSync (c.display, False);
}

WindowDamage::~WindowDamage() = default;

void WindowDamage::collect()
{
    auto* display = connection->display;
    if (display == nullptr)
        return;

    // The round trip brings in the events the server has already sent; False keeps them in the
    // queue for the loop below.
    XSync (display, False);
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);
        if (event.type != connection->damageEventBase + XDamageNotify)
            continue;

        const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&> (event);
        pixelCount += static_cast<double> (drawn.area.width) * static_cast<double> (drawn.area.height);
        // Events at 100, 101, 102 and 110 ms make two frames: only the last comes at least 2 ms
        // after the one before it. The time of the last event outlives the call, so a burst split
        // between two calls still counts once.
        if (frameCount == 0 || drawn.timestamp >= lastDrawnMs + 2)
            ++frameCount;
        lastDrawnMs = drawn.timestamp;
    }
}
} // namespace halvek::host

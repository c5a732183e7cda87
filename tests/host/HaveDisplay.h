#pragma once

#include <X11/Xlib.h>

namespace halvek::test
{
// Whether an X display answers: tests of real windows skip without one.
inline bool haveDisplay()
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        XCloseDisplay (display);
        return true;
    }
    return false;
}
} // namespace halvek::test

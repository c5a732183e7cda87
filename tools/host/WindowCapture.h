#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvek::host
{
/**
    What a top-level window shows on screen, the plug-in's own embedded window included: a hosted
    editor draws into a native child window of its own, which a component snapshot cannot see.
    An invalid image where the platform offers no such capture.
*/
juce::Image captureWindow (juce::Component& topLevel);

/** A bare virtual display has no window manager, so some window properties a toolkit sets fail;
    Xlib's default answer to that is to end the process. */
void keepGoingOnWindowSystemErrors();
} // namespace halvek::host

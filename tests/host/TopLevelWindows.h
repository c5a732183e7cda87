#pragma once

// The windows programs show on the test display, found and closed as a window manager does.

#include <juce_graphics/juce_graphics.h>

#include <sys/types.h>

// Xlib's macros would clash with JUCE's names: its types are only named here.
struct _XDisplay;

namespace halvek::test
{
class TopLevelWindows
{
public:
    using WindowId = unsigned long;

    TopLevelWindows();
    ~TopLevelWindows();

    bool isOpen() const { return display != nullptr; }

    /** The process's top-level window of this title, once shown on screen; 0 until then. */
    WindowId shownWindow (pid_t pid, const juce::String& title) const;
    WindowId waitForShownWindow (pid_t pid, const juce::String& title, int milliseconds) const;

    /** Where a window is on the screen, and its size. */
    juce::Rectangle<int> screenBounds (WindowId window) const;

    /** Waits until this part of the screen shows more than one colour: a window's content once its program has
        painted it, and so can take the user's input. */
    bool waitForPicture (juce::Rectangle<int> screenArea, int milliseconds) const;

    /** What a window manager sends when the user clicks the window's close button. */
    void askToClose (WindowId window) const;

private:
    bool showsPicture (juce::Rectangle<int> screenArea) const;

    /** A window property's items as Xlib hands them over (32-bit items as longs). */
    juce::MemoryBlock property (WindowId window, const char* name, unsigned long type) const;

    _XDisplay* display;
    unsigned long protocols = 0, deleteWindow = 0;
};
} // namespace halvek::test

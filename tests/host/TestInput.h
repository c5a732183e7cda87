#pragma once

// A user's mouse and keys on the display the tests run on, through the X server's test extension.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Xlib's macros would clash with JUCE's names: its types are only named here.
struct _XDisplay;

namespace halvek::test
{
// The user's hands on the display the tests run on.
class TestInput
{
public:
    // `settle` lets the events take effect; by default the message loop runs meanwhile.
    explicit TestInput (std::function<void (int milliseconds)> settle = {});
    ~TestInput();
    bool isOpen() const noexcept { return display != nullptr; }

    void moveTo (juce::Point<int> point);

    // A real press and release of a mouse button (1 the first, 3 the one for menus) at a point on the screen.
    void clickAt (juce::Point<int> point, int button = 1);

    // A key by its X name ("Down", "Return", "z"), with Control and Shift held as asked.
    void press (const char* keyName, bool control = false, bool shift = false);

    // A menu's item chosen with the keys: down to the nth item, then into it, or into its submenu's kth item.
    void choose (int item, int subItem = 0);

    // Text typed key by key, as a user types a name.
    void type (const juce::String& text);

private:
    void key (unsigned long keysym, bool down);
    void tap (unsigned long keysym, bool control, bool shift);

    _XDisplay* display;
    std::function<void (int)> wait;
};
} // namespace halvek::test

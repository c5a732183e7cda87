/*
 * Plays a user's mouse and keyboard by sending XTest events over an X connection of its own. After
 * each event it waits through the given function, or JUCE's dispatch loop if none is given, so
 * that windows run by this same thread can react before the next one. Menu choices and typed text
 * both come down to tap, which sends single key events.
 */
#include "TestInput.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace halvek::test
{
TestInput::TestInput (std::function<void (int)> waitFor)
    : display (XOpenDisplay (nullptr)),
      wait (waitFor ? std::move (waitFor)
                    : [] (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); })
{
}

TestInput::~TestInput()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void TestInput::moveTo (juce::Point<int> point)
{
    XTestFakeMotionEvent (display, -1, point.x, point.y, CurrentTime);
    // Xlib buffers requests: unflushed, the event could stay here throughout the wait.
    XFlush (display);
    wait (100);
}

void TestInput::clickAt (juce::Point<int> point, int button)
{
    moveTo (point);
    XTestFakeButtonEvent (display, (unsigned int) button, True, CurrentTime);
    XFlush (display);
    wait (60);
    XTestFakeButtonEvent (display, (unsigned int) button, False, CurrentTime);
    XFlush (display);
    wait (300);
}

void TestInput::key (unsigned long keysym, bool down)
{
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, keysym), down ? True : False, CurrentTime);
    XFlush (display);
    wait (30);
}

// The modifiers go down before the key and come up after it, so none stays held.
void TestInput::tap (unsigned long keysym, bool control, bool shift)
{
    if (control)
        key (XK_Control_L, true);
    if (shift)
        key (XK_Shift_L, true);
    key (keysym, true);
    key (keysym, false);
    if (shift)
        key (XK_Shift_L, false);
    if (control)
        key (XK_Control_L, false);
}

void TestInput::press (const char* keyName, bool control, bool shift)
{
    tap (XStringToKeysym (keyName), control, shift);
    wait (150);
}

void TestInput::choose (int item, int subItem)
{
    // Items count from 1: choose (1, 5) presses Down, Right, Down four times, then Return, taking
    // Right to land on the submenu's first item.
    for (int i = 0; i < item; ++i)
        press ("Down");
    if (subItem > 0)
    {
        press ("Right");
        for (int k = 1; k < subItem; ++k)
            press ("Down");
    }
    press ("Return");
}

void TestInput::type (const juce::String& text)
{
    // Latin-1 characters share their codes with their keysyms: "M" goes out as the m key with
    // Shift.
    for (const auto c : text)
        tap (c == ' ' ? (unsigned long) XK_space : (unsigned long) juce::CharacterFunctions::toLowerCase (c), false,
             juce::CharacterFunctions::isUpperCase (c));
    wait (100);
}
} // namespace halvek::test

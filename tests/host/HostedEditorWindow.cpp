#include "HostedEditorWindow.h"

#include "host/PluginLoader.h"
#include "host/WindowCapture.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace halvek::test
{
void pump (int milliseconds)
{
    halvek::host::keepGoingOnWindowSystemErrors();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

HostedEditor::HostedEditor (const juce::File& pluginFile)
    : HostedEditor ([&] {
          juce::String error;
          return halvek::host::PluginLoader::load (pluginFile, 48000.0, 512, error);
      }())
{
}

HostedEditor::HostedEditor (std::unique_ptr<juce::AudioPluginInstance> loaded) : plugin (std::move (loaded))
{
    if (plugin == nullptr)
        return;

    editor = halvek::host::openEditor (*plugin);
    if (editor == nullptr)
        return;

    halvek::host::keepGoingOnWindowSystemErrors();
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (500);
}

HostedEditor::~HostedEditor()
{
    // JUCE's window embedding answers a resize with a message that calls back into itself: those messages
    // must arrive while the embedding still exists, or they reach freed memory (ASan saw it under load).
    pump (100);
    editor.reset();
    pump (50);
}

juce::Rectangle<int> HostedEditor::sizeAfterAsking (int width, int height)
{
    editor->setSize (width, height);
    pump();
    return editor->getLocalBounds();
}

TestInput::TestInput() : display (XOpenDisplay (nullptr)) {}

TestInput::~TestInput()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void TestInput::moveTo (juce::Point<int> point)
{
    XTestFakeMotionEvent (display, -1, point.x, point.y, CurrentTime);
    XFlush (display);
    pump (100);
}

void TestInput::clickAt (juce::Point<int> point, int button)
{
    moveTo (point);
    XTestFakeButtonEvent (display, (unsigned int) button, True, CurrentTime);
    XFlush (display);
    pump (60);
    XTestFakeButtonEvent (display, (unsigned int) button, False, CurrentTime);
    XFlush (display);
    pump (300);
}

void TestInput::key (unsigned long keysym, bool down)
{
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, keysym), down ? True : False, CurrentTime);
    XFlush (display);
    pump (30);
}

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
    pump (150);
}

void TestInput::type (const juce::String& text)
{
    for (const auto c : text)
        tap (c == ' ' ? (unsigned long) XK_space : (unsigned long) juce::CharacterFunctions::toLowerCase (c), false,
             juce::CharacterFunctions::isUpperCase (c));
    pump (100);
}
} // namespace halvek::test

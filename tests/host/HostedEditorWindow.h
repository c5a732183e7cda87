#pragma once

// A plug-in's editor in a real window, hosted as a DAW hosts it, and a user's mouse and keys on it through the X
// server's test extension.

#include "host/OwnedEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Xlib's macros would clash with JUCE's names: its types are only named here.
struct _XDisplay;

namespace halvek::test
{
// Each JUCE in the process (the host's and the plug-in's) sets and restores its own handler as
// its windowing starts and stops, so ours goes back in before every turn of the loop.
void pump (int milliseconds = 200);

// The host's side: the plug-in loaded as a DAW loads it and its editor on the desktop.
struct HostedEditor
{
    explicit HostedEditor (const juce::File& pluginFile);
    explicit HostedEditor (std::unique_ptr<juce::AudioPluginInstance> loaded);
    ~HostedEditor();

    juce::Rectangle<int> sizeAfterAsking (int width, int height);

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    halvek::host::OwnedEditor editor;
};

// The user's hands on the display the tests run on.
class TestInput
{
public:
    TestInput();
    ~TestInput();
    bool isOpen() const noexcept { return display != nullptr; }

    void moveTo (juce::Point<int> point);

    // A real press and release of a mouse button (1 the first, 3 the one for menus) at a point on the screen.
    void clickAt (juce::Point<int> point, int button = 1);

    // A key by its X name ("Down", "Return", "z"), with Control and Shift held as asked.
    void press (const char* keyName, bool control = false, bool shift = false);

    // Text typed key by key, as a user types a name.
    void type (const juce::String& text);

private:
    void key (unsigned long keysym, bool down);
    void tap (unsigned long keysym, bool control, bool shift);

    _XDisplay* display;
};
} // namespace halvek::test

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace halvek
{
// The menu's questions and answers, shown inside the editor so that they stay with the plug-in's window in every
// host, and dismissed with it.
struct MenuDialogs
{
    // Asks for a name; `answer` gets it only when the user confirms.
    static void askForName (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                            const juce::String& action, const juce::String& initialName,
                            std::function<void (const juce::String&)> answer);

    // Asks before something that cannot be taken back; `confirmed` runs only on yes.
    static void confirm (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                         const juce::String& message, const juce::String& action, std::function<void()> confirmed);

    static void tell (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                      const juce::String& message);
};
} // namespace halvek

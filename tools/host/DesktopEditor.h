#pragma once

#include "OwnedEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace halvek::host
{
/** Runs the message loop for a while, as a host's event loop runs between its own work. */
void runMessageLoopFor (double seconds);

/** A plug-in's editor open in a real window on the desktop, as a host shows it: at the size the host asks for
    and, as on a high-density display, told the display's scale (its window then grows). */
class DesktopEditor
{
public:
    DesktopEditor (juce::AudioProcessor& plugin, std::optional<juce::Rectangle<int>> size, float scale);
    ~DesktopEditor();

    /** Null when the plug-in has no editor. */
    juce::AudioProcessorEditor* get() const noexcept { return editor.get(); }

private:
    OwnedEditor editor;
};
} // namespace halvek::host

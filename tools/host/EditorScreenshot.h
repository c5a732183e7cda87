#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace halvek::host
{
/** What to show in the editor's window before it is photographed. */
struct ScreenshotRequest
{
    juce::File file;                                  // PNG to write
    std::optional<juce::Rectangle<int>> size;         // the window's size as the host asks for it
    const juce::AudioBuffer<float>* programme = nullptr; // played through the plug-in in real time, looped
    double sampleRate = 48000.0;
    int blockSize = 512;
    double seconds = 0.0;                             // how long the programme plays before the shot
    float scale = 1.0f;                               // the display scale the host sets on the editor
};

/**
    Opens the plug-in's editor in a real window on the desktop, as a host does, lets it run (with
    the programme playing through the plug-in, so the panel moves), and writes what the window shows.
    Returns false with the reason in error.
*/
bool takeEditorScreenshot (juce::AudioPluginInstance& plugin, const ScreenshotRequest& request, juce::String& error);
} // namespace halvek::host

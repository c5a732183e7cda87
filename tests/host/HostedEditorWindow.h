#pragma once

// A plug-in's editor in a real window, hosted as a DAW hosts it; TestInput.h gives it a user's mouse and keys.

#include "TestInput.h"
#include "host/OwnedEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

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

} // namespace halvek::test

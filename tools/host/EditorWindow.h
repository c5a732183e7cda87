#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Opens the plug-in's panel in a window of its own, titled with the plug-in's name, and waits until the user
    closes it: what was set there then stands for the rest of the run. `scale` is the display scale a host would
    pass. False, with the reason, when the plug-in has no editor. */
bool editInWindow (juce::AudioPluginInstance& plugin, float scale, juce::String& error);
} // namespace halvek::host

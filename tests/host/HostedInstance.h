#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::test
{
/** The plug-in's own parameters; the wrapper appends the host bypass after them. */
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin);

/** The state block the plug-in hands its host. */
juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin);
} // namespace halvek::test

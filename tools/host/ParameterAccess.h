#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** A hosted plug-in's parameter by its ID or, failing that, its name (letter case ignored). */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& idOrName);

juce::String parameterId (const juce::AudioProcessorParameter& parameter);

/** The ID a VST3 host sees for a plug-in's parameter ID. */
juce::String vst3ParameterId (const juce::String& pluginParameterId);

/** Sets a parameter from the text a user would type ("0.5", "-6", "on"), as the host's text entry does. */
bool setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text);
} // namespace halvek::host

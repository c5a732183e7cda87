#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace halvek::host
{
/** A hosted plug-in's parameter by its ID or, failing that, its name (letter case ignored). */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& idOrName);

juce::String parameterId (const juce::AudioProcessorParameter& parameter);

/** The ID a VST3 host sees for a plug-in's parameter ID. */
juce::String vst3ParameterId (const juce::String& pluginParameterId);

/** The ID a CLAP host sees for one of our plug-ins' parameter IDs; empty for an ID they do not have. */
juce::String clapParameterId (const juce::String& pluginParameterId);

/** True for a two-state parameter, which takes on or off rather than a number. */
bool isSwitch (const juce::AudioProcessorParameter& parameter);

/** The values a parameter takes, as a user reads them: "-24.000 to 24.000 dB" or "Off or On". */
juce::String describeRange (const juce::AudioProcessorParameter& parameter);

/** The normalised value for the text a user would type: a number within the range, with the parameter's unit
    or none ("-6", "-6 dB"), or on/off (1/0) for a switch. Anything else is empty, with the reason in problem. */
std::optional<float> normalisedValueForText (const juce::AudioProcessorParameter& parameter, const juce::String& text,
                                             juce::String& problem);

/** Sets a parameter from the text a user would type ("0.5", "-6", "on"), as the host's text entry does. */
bool setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text, juce::String& problem);
bool setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text);

/** Applies one "ID=VALUE" or "Name=VALUE"; returns the parameter it set, or null with the reason in problem. */
juce::AudioProcessorParameter* applySetting (juce::AudioPluginInstance& plugin, const juce::String& setting,
                                             juce::String& problem);
} // namespace halvek::host

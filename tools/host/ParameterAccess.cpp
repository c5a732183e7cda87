#include "ParameterAccess.h"

namespace halvek::host
{
juce::String parameterId (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
        return hosted->getParameterID();

    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->paramID;

    return {};
}

juce::String vst3ParameterId (const juce::String& pluginParameterId)
{
    // The VST3 wrapper publishes each ID as its string hash with the top bit cleared.
    return juce::String (static_cast<juce::uint32> (pluginParameterId.hashCode()) & 0x7fffffffu);
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& idOrName)
{
    for (auto* parameter : plugin.getParameters())
        if (const auto id = parameterId (*parameter); id == idOrName || id == vst3ParameterId (idOrName))
            return parameter;

    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256).equalsIgnoreCase (idOrName))
            return parameter;

    return nullptr;
}

bool setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return false;

    const auto normalised = parameter.getValueForText (trimmed);

    if (! std::isfinite (normalised))
        return false;

    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    parameter.endChangeGesture();
    return true;
}
} // namespace halvek::host

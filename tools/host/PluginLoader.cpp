#include "PluginLoader.h"

namespace halvek::host
{
std::unique_ptr<juce::PluginDescription> PluginLoader::describe (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
        return {};

    return std::make_unique<juce::PluginDescription> (*types.getFirst());
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& bundle, double sampleRate,
                                                               int blockSize, juce::String& errorMessage)
{
    if (! bundle.exists())
    {
        errorMessage = "no such bundle: " + bundle.getFullPathName();
        return {};
    }

    const auto description = describe (bundle);

    if (description == nullptr)
    {
        errorMessage = "no VST3 plug-in class in " + bundle.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (*description, sampleRate, blockSize, errorMessage);
}

bool PluginLoader::prepare (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& channels,
                            double sampleRate, int blockSize)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! plugin.setBusesLayout (layout))
        return false;

    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    settleMessages();
    return true;
}

void PluginLoader::settleMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
} // namespace halvek::host

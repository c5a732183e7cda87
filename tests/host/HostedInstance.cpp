/*
 * Gathers what tests compare on a hosted plug-in: its parameters in host order, with the bypass
 * left out by pointer, and its saved state as bytes.
 */
#include "HostedInstance.h"

namespace halvek::test
{
juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
{
    juce::Array<juce::AudioProcessorParameter*> own;
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter())
            own.add (parameter);
    return own;
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}
} // namespace halvek::test

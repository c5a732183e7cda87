#include "OfflineRender.h"

namespace halvek::host
{
juce::AudioBuffer<float> renderThrough (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                        int blockSize)
{
    const int channels = input.getNumChannels();
    const int latency = juce::jmax (0, plugin.getLatencySamples());
    const int total = input.getNumSamples() + latency;

    juce::AudioBuffer<float> work (channels, total);
    work.clear();
    for (int c = 0; c < channels; ++c)
        work.copyFrom (c, 0, input, c, 0, input.getNumSamples());

    juce::MidiBuffer midi;
    for (int start = 0; start < total; start += blockSize)
    {
        const int length = juce::jmin (blockSize, total - start);
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), channels, start, length);
        plugin.processBlock (block, midi);
        midi.clear();
    }

    juce::AudioBuffer<float> out (channels, input.getNumSamples());
    for (int c = 0; c < channels; ++c)
        out.copyFrom (c, 0, work, c, latency, input.getNumSamples());

    return out;
}
} // namespace halvek::host

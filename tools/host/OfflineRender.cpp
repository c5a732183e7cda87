/*
 * Pushes the input through the plug-in block by block, in place in a work buffer, and copies each
 * processed stretch to the output shifted back by the latency. The input is padded with as many
 * silent frames as the latency, so its tail comes out too.
 */
#include "OfflineRender.h"

namespace halvek::host
{
void renderInto (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input, int blockSize,
                 juce::AudioBuffer<float>& output, const std::function<void (int)>& onFramesDone)
{
    const int channels = input.getNumChannels();
    const int frames = input.getNumSamples();
    const int latency = juce::jmax (0, plugin.getLatencySamples());
    const int total = frames + latency;
    output.setSize (channels, frames, false, false, true);

    juce::AudioBuffer<float> work (channels, total);
    work.clear();
    for (int c = 0; c < channels; ++c)
        work.copyFrom (c, 0, input, c, 0, frames);

    juce::MidiBuffer midi;
    // Reports come about every 16384 frames: every 32 blocks of 512, or after each block once
    // blocks are larger than 8192.
    const int blocksPerReport = juce::jmax (1, 16384 / juce::jmax (1, blockSize));
    int final = 0;
    for (int start = 0, blocks = 0; start < total; start += blockSize)
    {
        const int length = juce::jmin (blockSize, total - start);
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), channels, start, length);
        plugin.processBlock (block, midi);
        midi.clear();

        // What has come out past the latency is final.
        const int nowFinal = juce::jlimit (0, frames, start + length - latency);
        // With a latency of 100 and blocks of 512, the first block makes 412 frames final, copied
        // from frame 100 on; a block that ends within the latency copies none.
        for (int c = 0; c < channels; ++c)
            output.copyFrom (c, final, work, c, latency + final, nowFinal - final);
        final = nowFinal;

        if (onFramesDone && (++blocks % blocksPerReport == 0 || start + length == total))
            onFramesDone (final);
    }
}

juce::AudioBuffer<float> renderThrough (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                        int blockSize)
{
    juce::AudioBuffer<float> output;
    renderInto (plugin, input, blockSize, output);
    return output;
}
} // namespace halvek::host

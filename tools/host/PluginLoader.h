#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Loads a plug-in the way a host does: a VST3 bundle through JUCE's own VST3 hosting, a .clap file through our
    CLAP hosting. */
class PluginLoader
{
public:
    /** The first plug-in class in the bundle or file, or null with the reason in errorMessage. */
    static std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, double sampleRate, int blockSize,
                                                            juce::String& errorMessage);

    static std::unique_ptr<juce::PluginDescription> describe (const juce::File& bundle);

    static bool isClap (const juce::File& bundle);

    /** The names of the programs the plug-in publishes in its VST3 program list, or JUCE's own list (its named
        programs) for a plug-in that publishes none through VST3 unit info. */
    static juce::StringArray programNames (juce::AudioPluginInstance& plugin);

    /** Prepares with a channel layout and lets the message loop deliver what the plug-in reported. */
    static bool prepare (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& channels, double sampleRate,
                         int blockSize);

    /** JUCE's VST3 hosting reads a plug-in's latency before activating it and learns the figure it sets
        while activating only from its restart request, which a JUCE plug-in sends from a message thread
        of its own, as late as a busy machine runs that thread: ask the plug-in's processor instead. */
    static void adoptReportedLatency (juce::AudioPluginInstance& plugin);

    /** Runs the message loop briefly, so what a hosted plug-in has posted (its parameters' news) arrives. */
    static void settleMessages();
};
} // namespace halvek::host

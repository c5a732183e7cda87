#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host
{
/** Plays a programme through the plug-in, looped, on a thread of its own at the pace of real time, as a host's
    audio thread would. */
class RealTimePlayer : private juce::Thread
{
public:
    RealTimePlayer (juce::AudioPluginInstance& pluginToPlay, const juce::AudioBuffer<float>& programmeToLoop, double rate,
                    int size);
    ~RealTimePlayer() override;

    /** The name its thread goes by, as the system shows it (at most 15 characters on Linux). */
    static constexpr const char* threadName = "halvek audio";

private:
    void run() override;

    juce::AudioPluginInstance& plugin;
    const juce::AudioBuffer<float>& programme;
    const double sampleRate;
    const int blockSize;
    juce::AudioBuffer<float> block;
};
} // namespace halvek::host

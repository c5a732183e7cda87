/*
 * Feeds a plug-in from a looped programme, block by block, on a thread that runs from the
 * constructor until the destructor. The plug-in and the programme are held by reference, so both
 * must outlive the player.
 */
#include "RealTimePlayer.h"

namespace halvek::host
{
RealTimePlayer::RealTimePlayer (juce::AudioPluginInstance& pluginToPlay, const juce::AudioBuffer<float>& programmeToLoop,
                                double rate, int size)
    : juce::Thread (threadName), plugin (pluginToPlay), programme (programmeToLoop), sampleRate (rate),
      blockSize (size), block (programmeToLoop.getNumChannels(), size)
{
    startThread (juce::Thread::Priority::high);
}

RealTimePlayer::~RealTimePlayer()
{
    stopThread (2000);
}

void RealTimePlayer::run()
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::MidiBuffer midi;

    for (juce::int64 played = 0; ! threadShouldExit(); played += blockSize)
    {
        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, programme.getSample (c, static_cast<int> ((played + i) % programme.getNumSamples())));

        plugin.processBlock (block, midi);
        midi.clear();

        // Each deadline is counted from the start, so one late wake-up does not push back the
        // later ones: with 512 samples at 48000 Hz the second block is due 21.3 ms after the
        // start.
        const auto due = start + 1000.0 * static_cast<double> (played + blockSize) / sampleRate;
        const auto ahead = due - juce::Time::getMillisecondCounterHiRes();
        // A negative timeout would make wait() block until notified.
        if (ahead > 0.0)
            wait (static_cast<int> (ahead));
    }
}
} // namespace halvek::host

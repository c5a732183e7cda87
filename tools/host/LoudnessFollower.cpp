/*
 * Hands frames from a writing thread to a measuring thread through one counter. The writer raises
 * it with framesFinal; the worker wakes, measures from where it stopped up to the new count and
 * waits again until the buffer is done. figures joins the worker before it reads the result or
 * failure, so those two need no lock.
 */
#include "host/LoudnessFollower.h"

namespace halvek::host
{
// The worker is the last member, so all it touches exists before follow starts.
LoudnessFollower::LoudnessFollower (const juce::AudioBuffer<float>& toMeasure, double sampleRate)
    : audio (toMeasure), meter (toMeasure.getNumChannels(), sampleRate), worker ([this] { follow(); })
{
}

LoudnessFollower::~LoudnessFollower()
{
    {
        // Set under the lock so the worker cannot miss it between testing its condition and
        // falling asleep.
        const std::lock_guard<std::mutex> guard (lock);
        abandoned = true;
    }
    moreFinal.notify_one();
    if (worker.joinable())
        worker.join();
}

void LoudnessFollower::framesFinal (int count)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        finalFrames = juce::jmax (finalFrames, juce::jmin (count, audio.getNumSamples()));
    }
    moreFinal.notify_one();
}

LoudnessFigures LoudnessFollower::figures()
{
    if (worker.joinable())
        worker.join();
    if (failure)
        std::rethrow_exception (failure);
    return *result;
}

void LoudnessFollower::follow()
{
    try
    {
        const auto total = audio.getNumSamples();
        std::vector<const float*> channels ((size_t) audio.getNumChannels());
        for (int measured = 0; measured < total;)
        {
            int upTo = 0;
            {
                std::unique_lock<std::mutex> guard (lock);
                moreFinal.wait (guard, [&] { return finalFrames > measured || abandoned; });
                if (abandoned)
                    return;
                upTo = finalFrames;
            }
            // Measuring runs outside the lock; with 1000 frames measured and 1500 final, it reads
            // 500 frames from offset 1000.
            for (int c = 0; c < audio.getNumChannels(); ++c)
                channels[(size_t) c] = audio.getReadPointer (c, measured);
            meter.addFrames (channels.data(), (size_t) (upTo - measured));
            measured = upTo;
        }
        result = meter.figures();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
}
} // namespace halvek::host

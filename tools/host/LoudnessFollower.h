#pragma once

#include "loudness/LoudnessMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace halvek::host
{
/** Measures a buffer on a thread of its own, following whoever writes it: the writer says how many frames
    are final, the follower measures up to there. A render then waits for its report only for the last
    frames, not for the whole measurement. */
class LoudnessFollower
{
public:
    /** Throws what LoudnessMeter throws for a layout or rate it cannot measure. The buffer keeps its size
        while followed. */
    LoudnessFollower (const juce::AudioBuffer<float>& audio, double sampleRate);
    ~LoudnessFollower();

    /** The first `count` frames are final; never fewer than said before. */
    void framesFinal (int count);

    /** The figures once every frame has been said to be final and is measured (it waits for that);
        rethrows what the measuring threw. */
    LoudnessFigures figures();

private:
    void follow();

    const juce::AudioBuffer<float>& audio;
    LoudnessMeter meter;
    std::mutex lock;
    std::condition_variable moreFinal;
    int finalFrames = 0;    // guarded by lock
    bool abandoned = false; // guarded by lock: left before the end, nothing more is read
    std::optional<LoudnessFigures> result;
    std::exception_ptr failure;
    std::thread worker;
};
} // namespace halvek::host

#pragma once

#include "CorvaneFinish.h"

#include <atomic>
#include <thread>

namespace halvek::test
{
/** Plays noisy stereo blocks through a prepared processor on its own thread, as a host's audio callback would. */
class AudioThread
{
public:
    AudioThread (CorvaneFinish& processorToRun, int blocks, int blockSize = 256)
        : thread ([this, &processorToRun, blocks, blockSize] {
              juce::AudioBuffer<float> buffer (2, blockSize);
              juce::MidiBuffer midi;
              juce::Random random (1);
              for (int block = 0; block < blocks; ++block)
              {
                  for (int c = 0; c < 2; ++c)
                      for (int i = 0; i < blockSize; ++i)
                          buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * 1.3f);
                  processorToRun.processBlock (buffer, midi);
              }
              finished = true;
          })
    {
    }

    ~AudioThread() { thread.join(); }

    bool isRunning() const { return ! finished; }

private:
    std::atomic<bool> finished { false };
    std::thread thread;
};
} // namespace halvek::test

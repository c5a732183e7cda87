#pragma once

#include "loudness/LoudnessFigures.h"

#include <ebur128.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace halvek::host
{
/** Measures loudness, loudness range and peaks with libebur128, fed with audio in blocks of any length. */
class LoudnessMeter
{
public:
    /** Throws std::invalid_argument for 0 or more than 64 channels, or a rate that is not a whole number of
        Hz in 8000..768000; std::runtime_error if libebur128 cannot start. */
    LoudnessMeter (int numChannels, double sampleRate);

    /** One pointer per channel, each to `numFrames` samples. */
    void addFrames (const float* const* channels, std::size_t numFrames);

    LoudnessFigures figures() const;

private:
    struct StateDeleter
    {
        void operator() (ebur128_state* state) const;
    };

    struct WindowLoudness
    {
        double momentaryLufs;
        double shortTermLufs;
    };

    WindowLoudness currentWindows() const;
    void takeReading();

    static constexpr std::size_t blocksPerMomentaryWindow = 4; // 400 ms of 100 ms blocks; 3 s holds 30

    std::size_t numChannels;
    std::unique_ptr<ebur128_state, StateDeleter> state;
    std::size_t framesPerReading = 0;
    std::size_t framesToNextReading = 0;
    std::vector<float> interleaved;
    double maxMomentaryLufs = LoudnessFigures::silent;
    double maxShortTermLufs = LoudnessFigures::silent;
    std::array<double, 30> recentBlocks {}; // energies of the latest 100 ms blocks, silent before the start
    std::size_t newestBlock = 0;
};
} // namespace halvek::host

#include "loudness/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace halvek::host
{
namespace
{
constexpr int maxChannels = 64;
constexpr double minSampleRate = 8000.0;
constexpr double maxSampleRate = 768000.0;

// Interleaving goes through a buffer of fixed size, so a long file needs no more memory than a short one.
constexpr std::size_t maxChunkFrames = 4096;

constexpr int measurements = EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_M | EBUR128_MODE_S
                             | EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_TRUE_PEAK;

std::size_t checkedChannelCount (int numChannels)
{
    if (numChannels < 1 || numChannels > maxChannels)
        throw std::invalid_argument ("loudness is measured on 1 to " + std::to_string (maxChannels)
                                     + " channels, not " + std::to_string (numChannels));
    return static_cast<std::size_t> (numChannels);
}

unsigned long checkedSampleRate (double sampleRate)
{
    // Written so that NaN fails too.
    if (! (sampleRate >= minSampleRate && sampleRate <= maxSampleRate && sampleRate == std::floor (sampleRate)))
    {
        std::ostringstream message;
        message << "loudness is measured at whole sample rates from " << minSampleRate << " to " << maxSampleRate
                << " Hz, not " << sampleRate << " Hz";
        throw std::invalid_argument (message.str());
    }
    return static_cast<unsigned long> (sampleRate);
}

void check (int result, const char* doing)
{
    if (result != EBUR128_SUCCESS)
        throw std::runtime_error (std::string ("libebur128 failed while ") + doing + " (error "
                                  + std::to_string (result) + ")");
}

// libebur128's own relation between a window's mean weighted energy and its loudness.
double loudnessOf (double energy)
{
    return energy > 0.0 ? 10.0 * std::log10 (energy) - 0.691 : LoudnessFigures::silent;
}

double energyOf (double lufs)
{
    return std::isfinite (lufs) ? std::pow (10.0, (lufs + 0.691) / 10.0) : 0.0;
}

double decibels (double gain)
{
    return gain > 0.0 ? 20.0 * std::log10 (gain) : LoudnessFigures::silent;
}
} // namespace

void LoudnessMeter::StateDeleter::operator() (ebur128_state* toDestroy) const
{
    ebur128_destroy (&toDestroy);
}

LoudnessMeter::LoudnessMeter (int channelCount, double sampleRate)
    : numChannels (checkedChannelCount (channelCount)),
      state (ebur128_init (static_cast<unsigned int> (numChannels), checkedSampleRate (sampleRate), measurements))
{
    if (state == nullptr)
        throw std::runtime_error ("libebur128 could not start a measurement");

    // Readings fall where libebur128 finishes each of its own 100 ms blocks.
    framesPerReading = (state->samplerate + 5) / 10;
    framesToNextReading = framesPerReading;
    interleaved.resize (maxChunkFrames * numChannels);
}

void LoudnessMeter::addFrames (const float* const* channels, std::size_t numFrames)
{
    for (std::size_t done = 0; done < numFrames;)
    {
        const auto chunk = std::min ({ numFrames - done, maxChunkFrames, framesToNextReading });
        for (std::size_t channel = 0; channel < numChannels; ++channel)
            for (std::size_t frame = 0; frame < chunk; ++frame)
                interleaved[frame * numChannels + channel] = channels[channel][done + frame];

        check (ebur128_add_frames_float (state.get(), interleaved.data(), chunk), "taking audio");
        done += chunk;
        framesToNextReading -= chunk;

        // libebur128 only knows the loudness of the latest windows, so the loudest ones are kept here.
        if (framesToNextReading == 0)
        {
            takeReading();
            framesToNextReading = framesPerReading;
        }
    }
}

// libebur128 sums a window's samples afresh at every reading: read every 100 ms, the 3 s window would
// cost thirty times the audio. Both windows are means of the 100 ms blocks they hold, so only the
// newest block is read and the windows are summed from the blocks kept here.
void LoudnessMeter::takeReading()
{
    double blockLufs = LoudnessFigures::silent;
    check (ebur128_loudness_window (state.get(), 100, &blockLufs), "reading the latest 100 ms");
    recentBlocks[newestBlock] = energyOf (blockLufs);

    double momentary = 0.0, shortTerm = 0.0;
    for (std::size_t age = 0; age < recentBlocks.size(); ++age)
    {
        const auto energy = recentBlocks[(newestBlock + recentBlocks.size() - age) % recentBlocks.size()];
        shortTerm += energy;
        if (age < blocksPerMomentaryWindow)
            momentary += energy;
    }
    newestBlock = (newestBlock + 1) % recentBlocks.size();

    maxMomentaryLufs = std::max (maxMomentaryLufs, loudnessOf (momentary / blocksPerMomentaryWindow));
    maxShortTermLufs = std::max (maxShortTermLufs, loudnessOf (shortTerm / (double) recentBlocks.size()));
}

LoudnessMeter::WindowLoudness LoudnessMeter::currentWindows() const
{
    WindowLoudness windows {};
    check (ebur128_loudness_momentary (state.get(), &windows.momentaryLufs), "reading momentary loudness");
    check (ebur128_loudness_shortterm (state.get(), &windows.shortTermLufs), "reading short-term loudness");
    return windows;
}

LoudnessFigures LoudnessMeter::figures() const
{
    LoudnessFigures figures;
    check (ebur128_loudness_global (state.get(), &figures.integratedLufs), "reading integrated loudness");
    check (ebur128_loudness_range (state.get(), &figures.loudnessRangeLu), "reading loudness range");

    // The windows ending on the last frame count too, or audio shorter than 100 ms would have no maximum.
    const auto now = currentWindows();
    figures.maxMomentaryLufs = std::max (maxMomentaryLufs, now.momentaryLufs);
    figures.maxShortTermLufs = std::max (maxShortTermLufs, now.shortTermLufs);

    double samplePeak = 0.0;
    double truePeak = 0.0;
    for (unsigned int channel = 0; channel < numChannels; ++channel)
    {
        double peak = 0.0;
        check (ebur128_sample_peak (state.get(), channel, &peak), "reading the sample peak");
        samplePeak = std::max (samplePeak, peak);
        check (ebur128_true_peak (state.get(), channel, &peak), "reading the true peak");
        truePeak = std::max (truePeak, peak);
    }
    figures.samplePeakDbfs = decibels (samplePeak);
    figures.truePeakDbtp = decibels (truePeak);
    return figures;
}
} // namespace halvek::host

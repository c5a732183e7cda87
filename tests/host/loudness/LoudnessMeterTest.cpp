// Loudness and peaks of signals whose answers EBU Tech 3341 and 3342 give, as the meter reads them.

#include "loudness/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using halvek::host::LoudnessFigures;
using halvek::host::LoudnessMeter;

constexpr double sampleRate = 48000.0;
constexpr double pi = 3.14159265358979323846;
constexpr double silent = LoudnessFigures::silent;

using Signal = std::vector<std::vector<float>>;

struct Segment
{
    double seconds;
    double dbfs;
};

/** A stereo 1 kHz sine stepping through the levels without a break in phase. */
Signal toneSegments (const std::vector<Segment>& segments)
{
    std::vector<float> tone;
    for (const auto& segment : segments)
    {
        const auto amplitude = std::pow (10.0, segment.dbfs / 20.0);
        const auto end = tone.size() + static_cast<std::size_t> (std::lround (segment.seconds * sampleRate));
        while (tone.size() < end)
        {
            const auto time = static_cast<double> (tone.size()) / sampleRate;
            tone.push_back (static_cast<float> (amplitude * std::sin (2.0 * pi * 1000.0 * time)));
        }
    }
    return { tone, tone };
}

LoudnessFigures measure (const Signal& signal, std::size_t blockFrames)
{
    LoudnessMeter meter (static_cast<int> (signal.size()), sampleRate);
    const auto frames = signal.front().size();
    for (std::size_t start = 0; start < frames; start += blockFrames)
    {
        std::vector<const float*> channels;
        for (const auto& channel : signal)
            channels.push_back (channel.data() + start);
        meter.addFrames (channels.data(), std::min (blockFrames, frames - start));
    }
    return meter.figures();
}

// Blocks as a host would send them, not lined up with the meter's 100 ms readings.
constexpr std::size_t hostBlock = 1000;

template <typename Case>
std::string caseName (const ::testing::TestParamInfo<Case>& tested)
{
    return tested.param.name;
}

/** Silence is exactly -infinity, anything else within the tolerance. */
void expectLevel (double actual, double expected, double below, double above)
{
    if (std::isinf (expected))
        EXPECT_EQ (actual, expected);
    else
        EXPECT_TRUE (actual >= expected - below && actual <= expected + above)
            << actual << " is not within -" << below << "/+" << above << " of " << expected;
}

struct LevelCase
{
    const char* name;
    std::vector<Segment> segments;
    double integratedLufs;
    double maxMomentaryLufs;
    double maxShortTermLufs;
};

// Cases are shown by name, so the tests' names do not change with where the cases lie in memory.
void PrintTo (const LevelCase& tested, std::ostream* out)
{
    *out << tested.name;
}

const LevelCase levelCases[] = {
    { "Sine23", { { 20.0, -23.0 } }, -23.0, -23.0, -23.0 },
    { "Sine33", { { 20.0, -33.0 } }, -33.0, -33.0, -33.0 },
    // Only the relative gate leaves out the quieter ends.
    { "QuietEndsGatedRelatively", { { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 } }, -23.0, -23.0, -23.0 },
    { "QuietEndsGatedBothWays",
      { { 10.0, -72.0 }, { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 }, { 10.0, -72.0 } },
      -23.0, -23.0, -23.0 },
    // The loudest windows are in the middle, long before the end.
    { "LouderMiddle", { { 20.0, -26.0 }, { 20.1, -20.0 }, { 20.0, -26.0 } }, -23.0, -20.0, -20.0 },
    // Only the momentary window read as the burst ends holds all of it. Seven gating blocks touch it, one
    // whole: 4/7 of its energy. A short-term window holds 0.4 s of 3.
    { "FourHundredMillisecondBurst", { { 2.1, silent }, { 0.4, -20.0 }, { 2.5, silent } }, -22.4, -20.0, -28.8 },
    // Too short for a gating block; the windows ending on the last frame still count.
    { "FiftyMilliseconds", { { 0.05, -20.0 } }, silent, -29.0, -37.8 },
    { "Silence", { { 2.0, silent } }, silent, silent, silent },
};

class Levels : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P (Levels, ReadAsTech3341Gives)
{
    const auto& c = GetParam();
    const auto figures = measure (toneSegments (c.segments), hostBlock);

    expectLevel (figures.integratedLufs, c.integratedLufs, 0.1, 0.1);
    expectLevel (figures.maxMomentaryLufs, c.maxMomentaryLufs, 0.1, 0.1);
    expectLevel (figures.maxShortTermLufs, c.maxShortTermLufs, 0.1, 0.1);
}

INSTANTIATE_TEST_SUITE_P (Signals, Levels, ::testing::ValuesIn (levelCases), caseName<LevelCase>);

struct RangeCase
{
    const char* name;
    std::vector<Segment> segments;
    double loudnessRangeLu;
};

void PrintTo (const RangeCase& tested, std::ostream* out)
{
    *out << tested.name;
}

const RangeCase rangeCases[] = {
    { "TwentyThenThirty", { { 20.0, -20.0 }, { 20.0, -30.0 } }, 10.0 },
    { "TwentyThenFifteen", { { 20.0, -20.0 }, { 20.0, -15.0 } }, 5.0 },
    { "FortyThenTwenty", { { 20.0, -40.0 }, { 20.0, -20.0 } }, 20.0 },
    { "UpAndDownAgain", { { 20.0, -50.0 }, { 20.0, -35.0 }, { 20.0, -20.0 }, { 20.0, -35.0 }, { 20.0, -50.0 } }, 15.0 },
};

class LoudnessRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P (LoudnessRange, ReadsAsTech3342Gives)
{
    const auto& c = GetParam();
    EXPECT_NEAR (measure (toneSegments (c.segments), hostBlock).loudnessRangeLu, c.loudnessRangeLu, 1.0);
}

INSTANTIATE_TEST_SUITE_P (Signals, LoudnessRange, ::testing::ValuesIn (rangeCases), caseName<RangeCase>);

struct PeakCase
{
    const char* name;
    double cyclesPerSample;
    double phaseDegrees;
    double amplitude;
    double samplePeakDbfs;
    double truePeakDbtp;
};

void PrintTo (const PeakCase& tested, std::ostream* out)
{
    *out << tested.name;
}

// Every sample misses the crest of the sine by the phase offset, so the true peak lies between samples.
const PeakCase peakCases[] = {
    { "QuarterRate45Degrees", 1.0 / 4.0, 45.0, 1.0, -3.01, 0.0 },
    { "QuarterRate45DegreesAtHalf", 1.0 / 4.0, 45.0, 0.5, -9.03, -6.02 },
    { "SixthRate60Degrees", 1.0 / 6.0, 60.0, 1.0, -1.25, 0.0 },
    { "EighthRate67Degrees", 1.0 / 8.0, 67.5, 1.0, -0.69, 0.0 },
    // Float audio may go past full scale, and the meter must not stop there.
    { "QuarterRate45DegreesAboveFullScale", 1.0 / 4.0, 45.0, 2.0, 3.01, 6.02 },
    { "Silence", 1.0 / 4.0, 45.0, 0.0, silent, silent },
};

class Peaks : public ::testing::TestWithParam<PeakCase>
{
};

TEST_P (Peaks, AreTheLoudestChannels)
{
    const auto& c = GetParam();
    const auto frames = static_cast<std::size_t> (sampleRate);
    // A sine switched on at full level really does overshoot between its first samples (by 0.65 dB at an
    // eighth of the rate), so it fades in over 10 ms to leave the crest as the true peak.
    const auto fadeFrames = sampleRate / 100.0;
    // Only the right channel carries the tone, so a peak read from the left alone would be silent.
    Signal signal (2, std::vector<float> (frames, 0.0f));
    for (std::size_t i = 0; i < frames; ++i)
    {
        const auto n = static_cast<double> (i);
        const auto fade = n < fadeFrames ? 0.5 - 0.5 * std::cos (pi * n / fadeFrames) : 1.0;
        signal[1][i] = static_cast<float> (fade * c.amplitude
                                           * std::sin (2.0 * pi * c.cyclesPerSample * n + c.phaseDegrees * pi / 180.0));
    }

    const auto figures = measure (signal, hostBlock);
    expectLevel (figures.samplePeakDbfs, c.samplePeakDbfs, 0.01, 0.01);
    // Tech 3341 allows a true-peak meter to read up to 0.4 dB under and 0.2 dB over.
    expectLevel (figures.truePeakDbtp, c.truePeakDbtp, 0.4, 0.2);
}

INSTANTIATE_TEST_SUITE_P (Signals, Peaks, ::testing::ValuesIn (peakCases), caseName<PeakCase>);

std::vector<double> allOf (const LoudnessFigures& figures)
{
    return { figures.integratedLufs, figures.loudnessRangeLu, figures.maxMomentaryLufs,
             figures.maxShortTermLufs, figures.samplePeakDbfs, figures.truePeakDbtp };
}

class BlockSizes : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P (BlockSizes, GiveTheSameFiguresAsOneBlock)
{
    const auto signal = toneSegments ({ { 3.0, -26.0 }, { 2.05, -20.0 }, { 3.0, -26.0 } });
    EXPECT_EQ (allOf (measure (signal, GetParam())), allOf (measure (signal, signal.front().size())));
}

// Single frames, less and more than the meter's interleaving buffer, and more than a 100 ms reading.
INSTANTIATE_TEST_SUITE_P (Frames, BlockSizes, ::testing::Values (1, 441, 4096, 4097, 100000));

struct Refusal
{
    int channels;
    double sampleRate;
    const char* message;
};

constexpr const char* channelsMessage = "loudness is measured on 1 to 64 channels, not ";
constexpr const char* rateMessage = "loudness is measured at whole sample rates from 8000 to 768000 Hz, not ";

const Refusal refusals[] = {
    { 0, 48000.0, "0" },
    { 65, 48000.0, "65" },
    { 2, 0.0, "0 Hz" },
    { 2, 7999.0, "7999 Hz" },
    { 2, 768001.0, "768001 Hz" },
    { 2, 44100.5, "44100.5 Hz" },
    { 2, std::nan (""), "nan Hz" },
    // The channels are checked first.
    { 0, 0.0, "0" },
};

TEST (LoudnessMeter, RefusesWhatItCannotMeasureAndSaysWhy)
{
    for (const auto& refusal : refusals)
    {
        const auto expected = std::string (refusal.channels >= 1 && refusal.channels <= 64 ? rateMessage
                                                                                            : channelsMessage)
                              + refusal.message;
        try
        {
            LoudnessMeter meter (refusal.channels, refusal.sampleRate);
            ADD_FAILURE() << "accepted " << refusal.channels << " channels at " << refusal.sampleRate << " Hz";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ (std::string (e.what()), expected);
        }
    }
}

TEST (LoudnessMeter, TakesTheLimitsItNames)
{
    // Not 64 channels at 768 kHz together: libebur128 keeps 3 s of every channel, over a gigabyte of it.
    EXPECT_NO_THROW (LoudnessMeter (64, 8000.0));
    EXPECT_NO_THROW (LoudnessMeter (1, 768000.0));
}
} // namespace

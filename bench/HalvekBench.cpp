// Cost of each workload per stereo frame, as a ratio to the bare 4x oversampler round trip.
//   halvek-bench                       wall time of every scenario, best of several runs
//   halvek-bench SCENARIO BLOCK FRAMES runs one scenario with only its processing instrumented,
//                                      for valgrind --tool=callgrind --collect-atstart=no
//   halvek-bench --true-peak           how far the limiter's output peaks between samples
//   halvek-bench --report-cost         what halvek-host's loudness report adds to a render
//   halvek-bench --first-blocks        the first blocks after prepare against the steady state
//   halvek-bench --scaling             CPU per second of audio at 44.1 to 192 kHz, with 1 and 16 instances

#include "FirstBlocks.h"
#include "ReportCost.h"
#include "Scaling.h"
#include "Scenarios.h"
#include "TruePeak.h"

#include "host/DemoProgramme.h"

#include <LimiterControls.h>
#include <LimiterEngine.h>

#include <juce_events/juce_events.h>

#if __has_include(<valgrind/callgrind.h>)
 #include <valgrind/callgrind.h>
#else
 #define CALLGRIND_TOGGLE_COLLECT
#endif

#include <chrono>
#include <cstdio>

namespace
{
using namespace halvek::bench;

double secondsPerFrame (const Scenario& scenario, int blockSize)
{
    auto workload = scenario.make (blockSize, benchRate);
    const int blocks = std::max (1, static_cast<int> (benchRate * 2.0) / blockSize); // two seconds of audio
    double best = 1.0e9;

    for (int run = 0; run < 5; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
            workload->processBlock();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min (best, elapsed.count() / (blocks * blockSize));
    }

    return best;
}

int timeAll()
{
    for (int blockSize : { 64, 512 })
    {
        std::printf ("\n48 kHz stereo, blocks of %d\n%-24s %12s %8s\n", blockSize, "scenario", "ns/frame", "ratio");
        const double baseline = secondsPerFrame (scenarios().front(), blockSize);

        for (const auto& scenario : scenarios())
        {
            const double perFrame = scenario.name == scenarios().front().name ? baseline : secondsPerFrame (scenario, blockSize);
            std::printf ("%-24s %12.1f %8.3f   %s\n", scenario.name.c_str(), perFrame * 1.0e9, perFrame / baseline,
                         scenario.description.c_str());
        }
    }
    return 0;
}

/** The demo programme driven hard into the limiter at its defaults (threshold -2 dB, ceiling 0 dB). */
int reportTruePeaks()
{
    std::printf ("\nlimiter output peaks (ceiling 0 dBFS), demo programme, 48 kHz stereo, 512-frame blocks\n%-10s %-16s %12s %12s\n",
                 "drive", "reconstruction", "sample dBFS", "true dBFS");

    for (float driveDb : { 6.0f, 12.0f, 18.0f })
        for (int reconstruction : { 0, 1 })
        {
            auto programme = halvek::host::makeDemoProgramme (benchRate, 8.0);
            const int frames = programme.getNumSamples();
            const float drive = std::pow (10.0f, driveDb / 20.0f);

            LimiterEngine limiter;
            limiter.prepare (benchRate, 2, 512);
            limiter.setControl (LimiterControl::reconstruction, reconstruction);
            limiter.reset();

            std::vector<float> interleaved (2 * static_cast<size_t> (frames));
            for (int i = 0; i < frames; ++i)
                for (int c = 0; c < 2; ++c)
                    interleaved[static_cast<size_t> (2 * i + c)] = drive * programme.getSample (c, i);

            for (int start = 0; start < frames; start += 512)
                limiter.process (interleaved.data() + 2 * start, static_cast<std::uint64_t> (std::min (512, frames - start)));

            float samplePeak = 0.0f, peakBetween = 0.0f;
            for (int c = 0; c < 2; ++c)
            {
                std::vector<float> channel (static_cast<size_t> (frames));
                for (int i = 0; i < frames; ++i)
                    channel[static_cast<size_t> (i)] = interleaved[static_cast<size_t> (2 * i + c)];
                for (float v : channel)
                    samplePeak = std::max (samplePeak, std::abs (v));
                peakBetween = std::max (peakBetween, truePeak (channel));
            }

            const auto db = [] (float v) { return 20.0f * std::log10 (v); };
            std::printf ("+%-9.0f %-16s %12.2f %12.2f\n", driveDb, reconstruction ? "on" : "off", db (samplePeak),
                         db (peakBetween));
        }

    return 0;
}

int runInstrumented (const std::string& name, int blockSize, int frames)
{
    const auto* scenario = findScenario (name);
    if (scenario == nullptr)
    {
        std::fprintf (stderr, "unknown scenario %s\n", name.c_str());
        return 2;
    }

    auto workload = scenario->make (blockSize, benchRate);
    workload->processBlock(); // first-touch costs stay out of the count

    CALLGRIND_TOGGLE_COLLECT;
    for (int done = 0; done < frames; done += blockSize)
        workload->processBlock();
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc == 4)
        return runInstrumented (argv[1], std::atoi (argv[2]), std::atoi (argv[3]));

    if (argc == 2 && std::string (argv[1]) == "--true-peak")
        return reportTruePeaks();

    if (argc == 2 && std::string (argv[1]) == "--report-cost")
        return reportLoudnessCost();

    if (argc == 2 && std::string (argv[1]) == "--first-blocks")
        return reportFirstBlocks();

    if (argc == 2 && std::string (argv[1]) == "--scaling")
        return reportScaling();

    if (argc == 2 && std::string (argv[1]) == "--list")
    {
        for (const auto& scenario : scenarios())
            std::printf ("%s\n", scenario.name.c_str());
        return 0;
    }

    return timeAll();
}

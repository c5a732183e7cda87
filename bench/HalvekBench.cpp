// Cost of each workload per stereo frame, as a ratio to the bare 4x oversampler round trip.
//   halvek-bench                       wall time of every scenario, best of several runs
//   halvek-bench SCENARIO BLOCK FRAMES runs one scenario with only its processing instrumented,
//                                      for valgrind --tool=callgrind --collect-atstart=no

#include "Scenarios.h"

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
    auto workload = scenario.make (blockSize);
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

int runInstrumented (const std::string& name, int blockSize, int frames)
{
    for (const auto& scenario : scenarios())
    {
        if (scenario.name != name)
            continue;

        auto workload = scenario.make (blockSize);
        workload->processBlock(); // first-touch costs stay out of the count

        CALLGRIND_TOGGLE_COLLECT;
        for (int done = 0; done < frames; done += blockSize)
            workload->processBlock();
        CALLGRIND_TOGGLE_COLLECT;
        return 0;
    }

    std::fprintf (stderr, "unknown scenario %s\n", name.c_str());
    return 2;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc == 4)
        return runInstrumented (argv[1], std::atoi (argv[2]), std::atoi (argv[3]));

    if (argc == 2 && std::string (argv[1]) == "--list")
    {
        for (const auto& scenario : scenarios())
            std::printf ("%s\n", scenario.name.c_str());
        return 0;
    }

    return timeAll();
}

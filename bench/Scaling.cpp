/*
 * Runs several instances of one scenario in turn on a single thread and relates the time taken to
 * the length of the audio processed. The result covers all instances together, so the report
 * prints it whole as the share of a core and divided by their number as the cost of each.
 */
#include "Scaling.h"

#include "Scenarios.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace halvek::bench
{
namespace
{
    /** Seconds taken to process one second of audio through every instance, block by block in turn as a host does. */
    double secondsPerSecondOfAudio (const Scenario& scenario, double sampleRate, int instances, int blockSize)
    {
        std::vector<std::unique_ptr<Workload>> workloads;
        for (int i = 0; i < instances; ++i)
            workloads.push_back (scenario.make (blockSize, sampleRate));

        // One untimed block each keeps the costs of a first block out of the rounds.
        for (auto& workload : workloads)
            workload->processBlock();

        // Rounds up to whole blocks, so a round covers slightly more than a second: 44100 Hz gives
        // 44 blocks of 1024, or 45056 frames. The scaling by sampleRate / (blocks * blockSize)
        // below takes the excess out again.
        const int blocks = static_cast<int> (std::ceil (sampleRate / blockSize));
        double best = 1.0e9;

        for (int round = 0; round < 3; ++round)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < blocks; ++b)
                for (auto& workload : workloads)
                    workload->processBlock();
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best = std::min (best, elapsed.count() * sampleRate / (blocks * blockSize));
        }

        return best;
    }
} // namespace

int reportScaling()
{
    constexpr int blockSize = 1024;
    std::printf ("\nstereo, blocks of %d, the programme of the ratios above\n%-20s %8s %10s %16s %14s\n", blockSize,
                 "scenario", "rate", "instances", "ms per s each", "% of a core");

    for (const auto* name : { "glisk", "full-chain", "full-chain-limited" })
        for (double rate : { 44100.0, 96000.0, 192000.0 })
            for (int instances : { 1, 16 })
            {
                // Each name in the list must exist in scenarios(), as the result is dereferenced
                // directly. A total of 0.08 s for 16 instances prints as 5.00 ms each and 8.0% of
                // a core.
                const double total = secondsPerSecondOfAudio (*findScenario (name), rate, instances, blockSize);
                std::printf ("%-20s %8.0f %10d %16.2f %13.1f%%\n", name, rate, instances, 1000.0 * total / instances,
                             100.0 * total);
            }

    return 0;
}
} // namespace halvek::bench

/*
 * Times single calls of processBlock on each scenario's workload and prints one row of
 * microseconds per scenario. A fresh workload goes through three phases in a fixed order: its very
 * first blocks, then a steady run, then blocks that each follow a sweep through memory. The order
 * matters because each phase inherits the caches and the processing state the one before it left.
 */
#include "FirstBlocks.h"

#include "Median.h"
#include "Scenarios.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace halvek::bench
{
namespace
{
    double microseconds (Workload& workload)
    {
        const auto start = std::chrono::steady_clock::now();
        workload.processBlock();
        return std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count();
    }

    /** Writes over more memory than the core's own caches hold, as the other plug-ins of a host's cycle do. */
    class CacheSweep
    {
    public:
        void operator()() noexcept
        {
            // Sixteen floats are 64 bytes, a common cache line size, so one write per line pulls
            // in the whole 16 MB with 262144 writes.
            for (size_t i = 0; i < memory.size(); i += 16)
                memory[i] += 1.0f;
        }

    private:
        std::vector<float> memory = std::vector<float> (4 << 20); // 16 MB
    };
} // namespace

int reportFirstBlocks()
{
    constexpr int blockSize = 1024;
    constexpr int firstBlocks = 4;
    constexpr int steadyBlocks = 200;

    std::printf ("\n48 kHz stereo, blocks of %d, microseconds per block after prepare\n%-24s", blockSize, "scenario");
    for (int b = 1; b <= firstBlocks; ++b)
        std::printf (" %8s%d", "block ", b);
    std::printf (" %10s %10s %10s\n", "steady med", "steady max", "cold med");

    CacheSweep sweep;
    for (const auto& scenario : scenarios())
    {
        auto workload = scenario.make (blockSize, benchRate);
        std::printf ("%-24s", scenario.name.c_str());
        // Nothing may run the workload before this loop, or block 1 would no longer be the first.
        for (int b = 0; b < firstBlocks; ++b)
            std::printf (" %9.1f", microseconds (*workload));

        std::vector<double> steady, cold;
        for (int b = 0; b < steadyBlocks; ++b)
            steady.push_back (microseconds (*workload));
        for (int b = 0; b < steadyBlocks; ++b)
        {
            // The sweep stays outside the timed call, so only its effect on the caches is
            // measured.
            sweep();
            cold.push_back (microseconds (*workload));
        }
        std::printf (" %10.1f %10.1f %10.1f\n", median (steady), *std::max_element (steady.begin(), steady.end()), median (cold));
    }
    std::printf ("\ncold: each block after a sweep over 16 MB, as when other plug-ins ran since\n");
    return 0;
}
} // namespace halvek::bench

#include "FirstBlocks.h"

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
} // namespace

int reportFirstBlocks()
{
    constexpr int blockSize = 1024;
    constexpr int firstBlocks = 4;
    constexpr int steadyBlocks = 200;

    std::printf ("\n48 kHz stereo, blocks of %d, microseconds per block after prepare\n%-24s", blockSize, "scenario");
    for (int b = 1; b <= firstBlocks; ++b)
        std::printf (" %8s%d", "block ", b);
    std::printf (" %10s %10s\n", "steady med", "steady max");

    for (const auto& scenario : scenarios())
    {
        auto workload = scenario.make (blockSize, benchRate);
        std::printf ("%-24s", scenario.name.c_str());
        for (int b = 0; b < firstBlocks; ++b)
            std::printf (" %9.1f", microseconds (*workload));

        std::vector<double> steady;
        for (int b = 0; b < steadyBlocks; ++b)
            steady.push_back (microseconds (*workload));
        std::sort (steady.begin(), steady.end());
        std::printf (" %10.1f %10.1f\n", steady[steady.size() / 2], steady.back());
    }
    return 0;
}
} // namespace halvek::bench

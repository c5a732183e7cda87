#pragma once

#include "ChannelChain.h"

#include <vector>

namespace halvek::test
{
/** Feeds a chain blocks of samples with steady section amounts, as the frame does between ramps. */
class ChainRunner
{
public:
    static constexpr double osRate = 192000.0;
    static constexpr int maxSamples = 512;

    struct Steady
    {
        float body = 0.0f, density = 0.0f, tape = 0.0f, glisk = 0.0f, attack = 0.0f;
    };

    ChainRunner() { chain.prepareSections (osRate, maxSamples); }

    /** Processes in place, in blocks of at most maxSamples. */
    void run (std::vector<float>& left, std::vector<float>& right, const Steady& amounts, int blockSize = maxSamples)
    {
        for (size_t start = 0; start < left.size(); start += static_cast<size_t> (blockSize))
        {
            const int n = static_cast<int> (std::min (left.size() - start, static_cast<size_t> (blockSize)));
            rows = { std::vector<float> (static_cast<size_t> (n), amounts.body), std::vector<float> (static_cast<size_t> (n), amounts.density),
                     std::vector<float> (static_cast<size_t> (n), amounts.tape), std::vector<float> (static_cast<size_t> (n), amounts.glisk),
                     std::vector<float> (static_cast<size_t> (n), amounts.attack) };
            chain.process (left.data() + start, right.data() + start,
                           { { rows[0].data(), true }, { rows[1].data(), true }, { rows[2].data(), true },
                             { rows[3].data(), true }, { rows[4].data(), true } },
                           n);
        }
    }

    /** A constant on the left channel until everything has settled; returns the last output. */
    float settle (float u, const Steady& amounts)
    {
        std::vector<float> left, right;
        for (int round = 0; round < 800; ++round)
        {
            left.assign (maxSamples, u);
            right.assign (maxSamples, 0.0f);
            run (left, right, amounts);
        }
        return left.back();
    }

    ChannelChain chain;

private:
    std::array<std::vector<float>, 5> rows;
};
} // namespace halvek::test

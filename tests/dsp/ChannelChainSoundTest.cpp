// The chain's exact output, held to the bits of the release before it was optimised: steady, ramping and
// switched-off amounts, over music and over the hardest signals, at the inner rate of every host rate.

#include "ChannelChain.h"
#include "DemoProgramme.h"
#include "TortureProgramme.h"
#include "WideLanes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
using halvek::AmountRow;
using halvek::ChannelChain;

constexpr int maxBlock = 4096;
constexpr int blockLengths[] = { 1, 5, 64, 333, 4096, 1000, 2 };

/** What each block does to one section's amount: off, held, or a ramp (which may cross zero). */
std::vector<float> amountRow (juce::Random& random, int n, float& current)
{
    std::vector<float> row (static_cast<size_t> (n));
    const int kind = random.nextInt (4);
    const float target = kind == 0 ? 0.0f : random.nextFloat();
    const float start = kind == 3 ? current : target;

    for (int i = 0; i < n; ++i)
        row[static_cast<size_t> (i)] = start + (target - start) * static_cast<float> (i + 1) / static_cast<float> (n);

    current = target;
    return row;
}

void addToHash (std::uint64_t& hash, const float* samples, int n)
{
    for (int i = 0; i < n; ++i)
    {
        unsigned char bytes[sizeof (float)];
        std::memcpy (bytes, samples + i, sizeof (float));
        for (auto byte : bytes)
            hash = (hash ^ byte) * 0x100000001b3;
    }
}

std::uint64_t chainHash (double hostRate)
{
    const double innerRate = 4.0 * hostRate;
    auto programme = halvek::host::makeDemoProgramme (innerRate, 0.1);
    const auto torture = halvek::test::makeTortureProgramme (20000, false);
    const int demoLength = programme.getNumSamples();
    programme.setSize (2, demoLength + torture.getNumSamples(), true);
    for (int c = 0; c < 2; ++c)
        programme.copyFrom (c, demoLength, torture, c, 0, torture.getNumSamples());

    ChannelChain chain;
    chain.prepareSections (innerRate, maxBlock);
    juce::Random random (7);
    std::array<float, 5> current {};
    std::uint64_t hash = 0xcbf29ce484222325;

    for (int start = 0, block = 0; start < programme.getNumSamples(); ++block)
    {
        const int n = std::min (blockLengths[block % std::size (blockLengths)], programme.getNumSamples() - start);
        std::array<std::vector<float>, 5> rows;
        for (size_t s = 0; s < rows.size(); ++s)
            rows[s] = amountRow (random, n, current[s]);

        const auto row = [&] (size_t s) {
            const auto& values = rows[s];
            return AmountRow { values.data(), std::all_of (values.begin(), values.end(), [&] (float v) { return v == values[0]; }) };
        };

        float* left = programme.getWritePointer (0, start);
        float* right = programme.getWritePointer (1, start);
        chain.process (left, right, { row (0), row (1), row (2), row (3), row (4) }, n);
        addToHash (hash, left, n);
        addToHash (hash, right, n);
        start += n;
    }

    return hash;
}

TEST (ChannelChainSound, EveryRateGivesTheReleasedBits)
{
    constexpr std::pair<double, std::uint64_t> released[] = {
        { 44100.0, 0xeb8bdc0aff401609 }, { 48000.0, 0x5e243f930af0f8b3 }, { 96000.0, 0x1ff0ceecec7cc047 }, { 192000.0, 0xdbd106f8b08616b7 },
    };

    // Both lane widths, where the CPU has the wide ones: a user's CPU picks one, and either must sound the same.
    for (bool wide : { false, true })
    {
        halvek::useWideLanes (wide);
        for (const auto& [rate, hash] : released)
            EXPECT_EQ (chainHash (rate), hash) << rate << " Hz, " << (halvek::wideLanesInUse() ? "wide" : "narrow") << " lanes";
    }
    halvek::useWideLanes (true);
}
} // namespace

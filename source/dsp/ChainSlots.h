#pragma once

namespace halvek
{
/** Positions in the processing chain: input gain, the five sections in the order they run, output gain. */
struct ChainSlot
{
    static constexpr int inputGain = 0;
    static constexpr int body = 1;
    static constexpr int density = 2;
    static constexpr int tape = 3;
    static constexpr int glisk = 4;
    static constexpr int attack = 5;
    static constexpr int outputGain = 6;
    static constexpr int count = 7;

    static constexpr bool isSection (int slot) noexcept { return slot >= body && slot <= attack; }
};
} // namespace halvek

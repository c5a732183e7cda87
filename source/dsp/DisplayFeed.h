#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace halvek
{
/**
    Analysis values the audio thread publishes for the editor, without locks.
    The editor reads updateCount (acquire) first; every other field is a relaxed atomic and may
    already belong to a newer update, which is fine for display.
*/
struct DisplayFeed
{
    static constexpr std::uint32_t historySize = 256;

    std::atomic<bool> editorShowing { false };
    std::atomic<float> signalLevel { 0.0f };
    std::atomic<float> highBandLevel { 0.0f };
    std::atomic<float> hostBpm { 0.0f };
    std::atomic<float> beatPhase { -1.0f };
    std::atomic<float> lowBandLevel { 0.0f };
    std::atomic<float> midBandLevel { 0.0f };
    std::atomic<bool> clipEvent { false };
    std::atomic<std::int32_t> updateCount { 0 };
    std::atomic<std::uint32_t> historyCount { 0 };
    std::array<std::atomic<float>, historySize> history {};

    /** For the editor: whether the input clipped since the last call. */
    bool takeClipEvent() noexcept { return clipEvent.exchange (false, std::memory_order_acq_rel); }
};
} // namespace halvek

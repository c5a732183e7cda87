#pragma once

#include "ChainSlots.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace halvek
{
/** The parameters' live values as the audio thread reads them; null where a variant has no such control. */
struct LiveControls
{
    /** By chain slot: input gain (dB), Body, Density, Tape, Glisk, Attack, output gain (dB). */
    std::array<const std::atomic<float>*, ChainSlot::count> amountValues {};

    /** By chain slot minus one: Body .. Attack. */
    std::array<const std::atomic<float>*, ChainSlot::count - 2> enabledValues {};

    const std::atomic<float>* limiterEnabled = nullptr;
    const std::atomic<float>* limiterThreshold = nullptr;
    const std::atomic<float>* limiterRelease = nullptr;

    static bool isOn (const std::atomic<float>* value) noexcept
    {
        return value != nullptr && value->load (std::memory_order_relaxed) >= 0.5f;
    }

    /** A slot's target for its smoother: 0 when unbound or switched off. */
    float controlValue (int slot) const noexcept
    {
        const auto* amount = amountValues[static_cast<std::size_t> (slot)];

        if (amount == nullptr)
            return 0.0f;

        if (ChainSlot::isSection (slot) && ! isOn (enabledValues[static_cast<std::size_t> (slot - 1)]))
            return 0.0f;

        return amount->load (std::memory_order_relaxed);
    }
};
} // namespace halvek

#pragma once

#include "FloatLanes.h"

#include <array>

namespace halvek
{
/**
    One half-band stage's two allpass paths for both channels, as the lanes (direct left, direct
    right, delayed left, delayed right). Each section is the first-order allpass
    y = a x + s, s = x - a y, with the products and sums in that order. The direct path may have one
    section more than the delayed one; that last section then leaves the delayed lanes as they are.
    The section counts are template arguments so a whole cascade lives in registers.
*/
template <int DirectSections, int DelayedSections>
class HalfBandCascade
{
public:
    static_assert (DirectSections == DelayedSections || DirectSections == DelayedSections + 1,
                   "a half-band design splits its sections evenly, the direct path taking the odd one");

    static constexpr int directSections = DirectSections;
    static constexpr int delayedSections = DelayedSections;

    void setCoefficients (const float* direct, const float* delayed) noexcept
    {
        for (int k = 0; k < DirectSections; ++k)
        {
            const float other = k < DelayedSections ? delayed[k] : 0.0f;
            alpha[static_cast<size_t> (k)] = FloatLanes::of (direct[k], direct[k], other, other);
        }
        reset();
    }

    void reset() noexcept { memory.fill (FloatLanes::all (0.0f)); }

    FloatLanes process (FloatLanes x) noexcept
    {
        for (size_t k = 0; k < static_cast<size_t> (DelayedSections); ++k)
            x = section (k, x);

        if constexpr (DirectSections > DelayedSections)
            x = section (static_cast<size_t> (DelayedSections), x).lowHalfOver (x);

        return x;
    }

    /** Run once per block, as the framework's filters do, so quiet tails end in zeros rather than denormals. */
    void snapToZero() noexcept
    {
        for (auto& m : memory)
            m = m.snappedToZero();
    }

private:
    FloatLanes section (size_t k, FloatLanes x) noexcept
    {
        const auto y = alpha[k] * x + memory[k];
        memory[k] = x - alpha[k] * y;
        return y;
    }

    std::array<FloatLanes, DirectSections> alpha {}, memory {};
};
} // namespace halvek

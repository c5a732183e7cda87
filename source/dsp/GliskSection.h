#pragma once

#include "BiquadLanes.h"
#include "SectionRuns.h"

#include <vector>

namespace halvek
{
/** Air: a tanh-saturated copy of the band above 5.2 kHz and a 3.3 kHz presence band over a lowered direct signal. */
class GliskSection
{
public:
    struct Terms
    {
        float drive = 0.0f, direct = 1.0f, presence = 0.0f;
    };

    static forcedinline Terms termsFor (float a) noexcept
    {
        const float g = a - 0.3f > 0.0f ? a - 0.3f : 0.0f;
        const float eight = 8.0f * a < 1.0f ? 8.0f * a : 1.0f;
        return { a * (0.96f + 0.33f * a - 0.48f * g), 1.0f - 0.08f * eight, 0.43f * a - 0.31f * g };
    }

    void prepare (double osRate, int maxSamples);

    /** Both channels in place, each amount > 0; the filters of a channel only ever see that channel. */
    void process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept;

private:
    template <typename TermsAt>
    forcedinline void shape (float* left, float* right, int numSamples, TermsAt termsAt) noexcept;

    // Lanes: high-pass left, high-pass right, band-pass left, band-pass right.
    BiquadLanes filters;
    std::vector<float> filtered; // four lanes per sample
};
} // namespace halvek

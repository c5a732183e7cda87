/*
 * Shapes both channels in place, sample by sample, with terms derived from that sample's amount
 * and a loop width picked at run time.
 */
#include "TapeSection.h"

#include "FastTanh.h"
#include "WideLanes.h"

#include <juce_core/juce_core.h>

namespace halvek
{
namespace
{
    struct Terms
    {
        float k, m, dry;
    };

    forcedinline Terms termsFor (float t) noexcept
    {
        return { 1.0f + 0.85f * t, 1.0f + t * (0.68f - 0.14f * t), 1.0f - t };
    }

    forcedinline float shape (float u, const Terms& t) noexcept
    {
        // At t = 0 the tanh parts cancel and u passes unchanged; at t = 1, k is 1.85, m is 1.54
        // and dry is 0.
        return fastTanh (t.k * u) * t.m / t.k + (u - fastTanh (u)) * t.dry;
    }
} // namespace

void TapeSection::process (float* left, float* right, const AmountRow& amount, int numSamples) noexcept
{
    withTerms<termsFor> (amount, [&] (auto termsAt) {
        runVectorised ([&] {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto terms = termsAt (i);
                left[i] = shape (left[i], terms);
                right[i] = shape (right[i], terms);
            }
        });
    });
}
} // namespace halvek

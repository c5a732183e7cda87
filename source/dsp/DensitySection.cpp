#include "DensitySection.h"

#include "SectionMath.h"
#include "WideLanes.h"

#include <juce_core/juce_core.h>

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek
{
namespace
{

    /** The parts of the shape that depend on the amount d alone, grouped as the shape multiplies them. */
    struct Terms
    {
        float thickening, edgeGain, presence;
    };

    forcedinline Terms termsFor (float d) noexcept
    {
        const float l = d * std::sqrt (d);
        const float n = unitClamp ((d - 0.36f) / 0.14f);
        const float lift = unitClamp (4.0f * (d - 0.5f));
        const float h = std::max (d - 0.4f, 0.0f);
        return { l * (1.33f + 0.43f * n * (1.0f - 0.8f * lift)) * (1.0f - 0.44f * h), l * (0.12f + 0.58f * n), 0.44f * l * n };
    }

    forcedinline float shape (float u, float edge, const Terms& k, float makeup) noexcept
    {
        const float c = std::max (1.0f - std::abs (u), 0.0f);
        const float o = u + k.thickening * u * c * c;
        const float p = unitClamp ((std::abs (o) - 0.27f) / 0.3f);
        return (o + k.edgeGain * (o - edge)) * (1.0f + k.presence * p) * makeup;
    }
} // namespace

void DensitySection::prepare (double osRate, int maxSamples)
{
    coefficient = oneMinusExp (-juce::MathConstants<double>::twoPi * 4100.0 / osRate);
    low = {};
    for (auto& row : scratch)
        row.assign (static_cast<size_t> (maxSamples), 0.0f);
}

void DensitySection::process (float* left, float* right, const AmountRow& amountRow, int numSamples) noexcept
{
    const float* amount = amountRow.values;
    float* edgeLeft = scratch[0].data();
    float* edgeRight = scratch[1].data();
    float* makeups = scratch[2].data();

    const auto makeupFor = [this] (float value) {
        if (value != makeupAmount)
        {
            makeupAmount = value;
            makeup = juce::Decibels::decibelsToGain (-6.2f * std::max (makeupAmount - 0.4f, 0.0f));
        }
        return makeup;
    };

    for (int i = 0; i < numSamples; ++i)
    {
        onePole (low[0], coefficient, left[i]);
        onePole (low[1], coefficient, right[i]);
        edgeLeft[i] = low[0];
        edgeRight[i] = low[1];
    }

    // A steady row holds its value in the first sample only.
    if (amountRow.steady)
        std::fill (makeups, makeups + numSamples, makeupFor (amount[0]));
    else
        for (int i = 0; i < numSamples; ++i)
            makeups[i] = makeupFor (amount[i]);

    withTerms<termsFor> (amountRow, [&] (auto termsAt) {
        runVectorised ([&] {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto terms = termsAt (i);
                left[i] = shape (left[i], edgeLeft[i], terms, makeups[i]);
                right[i] = shape (right[i], edgeRight[i], terms, makeups[i]);
            }
        });
    });
}
} // namespace halvek

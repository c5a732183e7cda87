#include "DensitySection.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek
{
namespace
{
    /** The terms and the make-up as lanes, for both channels at once. */
    struct LaneTerms
    {
        FloatLanes thickening, edgeGain, presence, makeup;

        static LaneTerms of (const DensitySection::Terms& k, float makeup) noexcept
        {
            return { FloatLanes::all (k.thickening), FloatLanes::all (k.edgeGain), FloatLanes::all (k.presence), FloatLanes::all (makeup) };
        }
    };

    forcedinline FloatLanes shape (FloatLanes u, FloatLanes edge, const LaneTerms& k) noexcept
    {
        const auto one = FloatLanes::all (1.0f);
        const auto c = FloatLanes::max (one - u.magnitude(), FloatLanes::all (0.0f));
        const auto o = u + k.thickening * u * c * c;
        const auto p = unitClamp ((o.magnitude() - FloatLanes::all (0.27f)) / FloatLanes::all (0.3f));
        return (o + k.edgeGain * (o - edge)) * (one + k.presence * p) * k.makeup;
    }
} // namespace

void DensitySection::prepare (double osRate)
{
    coefficient = oneMinusExp (-juce::MathConstants<double>::twoPi * 4100.0 / osRate);
    low = {};
}

void DensitySection::process (float* left, float* right, const AmountRow& amountRow, int numSamples) noexcept
{
    const float* amount = amountRow.values;

    const auto makeupFor = [this] (float value) {
        if (value != makeupAmount)
        {
            makeupAmount = value;
            makeup = juce::Decibels::decibelsToGain (-6.2f * std::max (makeupAmount - 0.4f, 0.0f));
        }
        return makeup;
    };

    // The edge's one-pole is a recursion, the shape is not: in one loop the shape is worked while the
    // recursion waits on its last step. Both channels run in the lanes of one register.
    const auto coefficients = FloatLanes::all (coefficient);
    auto lows = FloatLanes::of (low[0], low[1], 0.0f, 0.0f);

    const auto run = [&] (auto termsAt) {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto u = FloatLanes::of (left[i], right[i], 0.0f, 0.0f);
            lows = lows + coefficients * (u - lows);
            const auto shaped = shape (u, lows, termsAt (i));
            left[i] = shaped.lane0();
            right[i] = shaped.lane1();
        }
    };

    // A steady row holds its value in the first sample only.
    if (amountRow.steady)
        run ([terms = LaneTerms::of (termsFor (amount[0]), makeupFor (amount[0]))] (int) { return terms; });
    else
        run ([&] (int i) { return LaneTerms::of (termsFor (amount[i]), makeupFor (amount[i])); });

    low = { lows.lane0(), lows.lane1() };
}
} // namespace halvek

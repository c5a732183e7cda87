// The Density section runs its edge filter and its shape in one loop; it must sound bit for bit as
// the two passes it was written as before (the filter over the block, then the shape over it).

#include "DensitySection.h"
#include "SameBits.h"
#include "SectionMath.h"
#include "TortureProgramme.h"

#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace
{
using halvek::DensitySection;

// Reference that filters the whole block first and shapes it second. The filter memory and the
// last make-up gain live in members, so one object must see the blocks of a programme in order.
class TwoPassDensity
{
public:
    // The rate must be the one given to the section under test. At 176400 Hz the exponent is about
    // -0.146.
    explicit TwoPassDensity (double osRate)
        : coefficient (halvek::oneMinusExp (-juce::MathConstants<double>::twoPi * 4100.0 / osRate))
    {
    }

    // Works in place on both channels. With steady set only amount[0] is read; otherwise amount
    // needs numSamples values.
    void process (float* left, float* right, const float* amount, bool steady, int numSamples)
    {
        std::vector<float> edgeLeft (static_cast<size_t> (numSamples)), edgeRight (edgeLeft), makeups (edgeLeft);

        // The edge signal has to be stored for the whole block before shaping starts, because the
        // last loop overwrites the input this filter reads.
        for (size_t i = 0; i < edgeLeft.size(); ++i)
        {
            halvek::onePole (low[0], coefficient, left[i]);
            halvek::onePole (low[1], coefficient, right[i]);
            edgeLeft[i] = low[0];
            edgeRight[i] = low[1];
        }

        for (size_t i = 0; i < makeups.size(); ++i)
            makeups[i] = makeupFor (steady ? amount[0] : amount[i]);

        for (size_t i = 0; i < makeups.size(); ++i)
        {
            const auto terms = DensitySection::termsFor (steady ? amount[0] : amount[i]);
            left[i] = shape (left[i], edgeLeft[i], terms, makeups[i]);
            right[i] = shape (right[i], edgeRight[i], terms, makeups[i]);
        }
    }

private:
    // The thickening term fades with (1 - |u|) squared and is gone once |u| reaches 1. The
    // presence term starts where |o| passes 0.27; at |o| = 0.42, p is 0.5. The edge term adds what
    // the low-pass removed, so it vanishes on a settled constant.
    static float shape (float u, float edge, const DensitySection::Terms& k, float makeup)
    {
        const float c = std::max (1.0f - std::abs (u), 0.0f);
        const float o = u + k.thickening * u * c * c;
        const float p = halvek::unitClamp ((std::abs (o) - 0.27f) / 0.3f);
        return (o + k.edgeGain * (o - edge)) * (1.0f + k.presence * p) * makeup;
    }

    // Recomputes the gain only when the amount differs from the previous call, which spares the
    // decibel conversion while an amount is held. Up to 0.4 the gain is 1; at 1.0 it is -3.72 dB,
    // about 0.652.
    float makeupFor (float value)
    {
        if (value != makeupAmount)
        {
            makeupAmount = value;
            makeup = juce::Decibels::decibelsToGain (-6.2f * std::max (makeupAmount - 0.4f, 0.0f));
        }
        return makeup;
    }

    float coefficient;
    float low[2] {};
    // The amounts used here are positive, so the starting value of -1 makes the first call compute
    // its gain.
    float makeupAmount = -1.0f, makeup = 1.0f;
};
} // namespace

TEST (DensitySection, SoundsBitForBitAsItsTwoPassForm)
{
    constexpr double osRate = 4.0 * 44100.0;
    const auto programme = halvek::test::makeTortureProgramme (6000, false);
    const int length = programme.getNumSamples();

    struct Case
    {
        const char* name;
        float from, to;
        int blockSize;
    };

    // The amounts stay above zero, as the reference has no branch for a section that is off. Both
    // ramps cross 0.4, where the make-up gain sets in or ends, and the block sizes include single
    // samples and odd lengths.
    const Case cases[] = {
        { "steady, light", 0.05f, 0.05f, 512 },   { "steady, middle", 0.35f, 0.35f, 64 }, { "steady, full", 1.0f, 1.0f, 1 },
        { "ramping up", 0.01f, 1.0f, 333 },      { "ramping down", 1.0f, 0.2f, 7 },
    };

    for (const auto& c : cases)
    {
        std::vector<float> amounts (static_cast<size_t> (length));
        // The ramp spans the whole programme, not one block, and stops one step short of its end
        // value. When both ends are equal, the added term is 0 and the amounts are exactly
        // constant, as the steady flag promises.
        for (size_t i = 0; i < amounts.size(); ++i)
            amounts[i] = c.from + (c.to - c.from) * static_cast<float> (i) / static_cast<float> (length);
        const bool steady = c.from == c.to;

        // Both sides process in place, so each needs its own copy of the programme.
        juce::AudioBuffer<float> ours (programme), previous (programme);
        DensitySection section;
        section.prepare (osRate);
        TwoPassDensity twoPass (osRate);

        // Both objects receive the same cuts and keep their state between them, so a difference at
        // a block border would show up as well.
        for (int start = 0; start < length; start += c.blockSize)
        {
            const int n = std::min (c.blockSize, length - start);
            const float* amount = amounts.data() + start;
            section.process (ours.getWritePointer (0, start), ours.getWritePointer (1, start), { amount, steady }, n);
            twoPass.process (previous.getWritePointer (0, start), previous.getWritePointer (1, start), amount, steady, n);
        }

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_TRUE (halvek::test::sameBits (ours.getReadPointer (channel), previous.getReadPointer (channel), length))
                << c.name << ", channel " << channel;
    }
}

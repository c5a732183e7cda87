/*
 * Pins down the parameters that a host sees for each CorvaneFinish variant: identity, order,
 * range, default, step and text entry. One table drives the full layout check, and smaller case
 * tables cover snapping, typed text and the mapping between normalised and plain values. Changes
 * go in through the parameter's normalised 0 to 1 value, as a host would make them, and are
 * compared in plain units.
 */
#include "PlainValues.h"

#include <gtest/gtest.h>

using halvek::CorvaneFinish;
using halvek::test::plainValue;

namespace
{
struct ExpectedParameter
{
    const char* id;
    const char* name;
    // Rows that leave out the skew get 1, a linear range. Only the limiter's release gives another
    // value.
    float minimum, maximum, defaultValue, interval;
    float skew = 1.0f;
};

struct VariantParameters
{
    int variant;
    std::vector<ExpectedParameter> parameters;
};

// The order within a row is checked too, so moving a parameter fails the test just as renaming one
// does. Variant -1 lists all amounts between the two gains first, then the switches, then the
// limiter.
std::vector<VariantParameters> variantTable()
{
    return {
        { 0, { { "weight", "Body", 0, 1, 0, 0.001f }, { "body_enabled", "Body Enabled", 0, 1, 1, 1 } } },
        { 1, { { "heat", "Tape", 0, 1, 0, 0.001f }, { "tape_enabled", "Tape Enabled", 0, 1, 1, 1 } } },
        { 2, { { "air", "Glisk", 0, 1, 0, 0.001f }, { "glisk_enabled", "Glisk Enabled", 0, 1, 1, 1 } } },
        { 3, { { "punch", "Attack", 0, 1, 0, 0.001f }, { "attack_enabled", "Attack Enabled", 0, 1, 1, 1 } } },
        { 4, { { "ignite", "Density", 0, 1, 0, 0.001f }, { "density_enabled", "Density Enabled", 0, 1, 1, 1 } } },
        { -1,
          { { "in", "Input (dB)", -24, 24, 0, 0.001f },
            { "weight", "Body", 0, 1, 0, 0.001f },
            { "ignite", "Density", 0, 1, 0, 0.001f },
            { "heat", "Tape", 0, 1, 0, 0.001f },
            { "air", "Glisk", 0, 1, 0, 0.001f },
            { "punch", "Attack", 0, 1, 0, 0.001f },
            { "out", "Output (dB)", -24, 24, 0, 0.001f },
            { "body_enabled", "Body Enabled", 0, 1, 1, 1 },
            { "density_enabled", "Density Enabled", 0, 1, 1, 1 },
            { "tape_enabled", "Tape Enabled", 0, 1, 1, 1 },
            { "glisk_enabled", "Glisk Enabled", 0, 1, 1, 1 },
            { "attack_enabled", "Attack Enabled", 0, 1, 1, 1 },
            { "limiter_enabled", "Limiter Enabled", 0, 1, 0, 1 },
            { "limiter_threshold", "Limiter Threshold", -30, 0, -2, 0.01f },
            { "limiter_release", "Limiter Release", 1, 1000, 100, 1, 0.35f } } },
    };
}

const juce::RangedAudioParameter& ranged (const juce::AudioProcessorParameter* parameter)
{
    // A cast to a reference throws when the type is wrong, where a pointer cast would give null,
    // so a parameter of another kind ends the test with an error.
    return dynamic_cast<const juce::RangedAudioParameter&> (*parameter);
}

// The id has to belong to the processor's variant, as the result is dereferenced.
juce::RangedAudioParameter& parameterOf (CorvaneFinish& processor, const char* id)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}
} // namespace

TEST (ParameterLayout, EveryVariantListsItsParametersInOrderWithRangesAndDefaults)
{
    for (const auto& expected : variantTable())
    {
        CorvaneFinish processor (expected.variant);
        const auto& parameters = processor.getParameters();
        // The count must match before the loop indexes both lists side by side. It also catches a
        // parameter that was added without a row.
        ASSERT_EQ (parameters.size(), static_cast<int> (expected.parameters.size())) << "variant " << expected.variant;

        for (size_t i = 0; i < expected.parameters.size(); ++i)
        {
            const auto& want = expected.parameters[i];
            const auto& got = ranged (parameters[static_cast<int> (i)]);
            SCOPED_TRACE (juce::String ("variant ") + juce::String (expected.variant) + " " + want.id);

            EXPECT_EQ (got.paramID, want.id);
            EXPECT_EQ (got.getName (64), want.name);
            EXPECT_EQ (got.getVersionHint(), 1);
            EXPECT_TRUE (got.isAutomatable());
            EXPECT_FALSE (got.isMetaParameter());
            EXPECT_EQ (got.getLabel(), "");
            EXPECT_FLOAT_EQ (got.getNormalisableRange().start, want.minimum);
            EXPECT_FLOAT_EQ (got.getNormalisableRange().end, want.maximum);
            // The default is checked twice: as the value the parameter declares, and on the next
            // line as the value a new processor actually holds.
            EXPECT_NEAR (got.convertFrom0to1 (got.getDefaultValue()), want.defaultValue, 1e-4);
            EXPECT_NEAR (plainValue (got), want.defaultValue, 1e-4);
            EXPECT_FLOAT_EQ (got.getNormalisableRange().interval, want.interval);
            EXPECT_FLOAT_EQ (got.getNormalisableRange().skew, want.skew);
            EXPECT_FALSE (got.getNormalisableRange().symmetricSkew);
            EXPECT_EQ (got.getCategory(), juce::AudioProcessorParameter::genericParameter);
            EXPECT_FALSE (got.isOrientationInverted());
            // Tests both directions: ids ending in "_enabled" must be boolean, and no others may
            // be.
            EXPECT_EQ (got.isBoolean(), juce::String (want.id).endsWith ("_enabled"));
        }
    }
}

// Looking up an unknown id gives null, which is how absence is shown here.
TEST (ParameterLayout, GliskHasNoGainOrLimiterParameters)
{
    CorvaneFinish processor (2);

    for (const auto* id : { "in", "out", "weight", "limiter_enabled", "limiter_threshold", "limiter_release" })
        EXPECT_EQ (processor.getParameterState().getParameter (id), nullptr) << id;
}

TEST (ParameterLayout, ValuesSnapToTheirSteps)
{
    struct Case
    {
        int variant;
        const char* id;
        float plain;
        float stored;
    };

    // Each value lies off its grid and goes to the nearest step, not simply down: -23.9996 with a
    // step of 0.001 becomes -24, and -12.344 with a step of 0.01 becomes -12.34.
    const Case cases[] = {
        { 2, "air", 0.12345f, 0.123f },
        { -1, "in", 3.00049f, 3.0f },
        { -1, "out", -23.9996f, -24.0f },
        { -1, "limiter_threshold", -12.344f, -12.34f },
        { -1, "limiter_release", 100.4f, 100.0f },
    };

    for (const auto& c : cases)
    {
        CorvaneFinish processor (c.variant);
        auto& parameter = parameterOf (processor, c.id);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (c.plain));
        EXPECT_NEAR (plainValue (parameter), c.stored, 1e-5) << c.id;
    }
}

TEST (ParameterLayout, TypedNumbersWithAnyExponentReadAsTheValueTheyStandFor)
{
    struct Case
    {
        const char* id;
        const char* text;
        float plain;
    };

    // The huge exponents do not fit a 32-bit int. Too large a number ends at the limit of the
    // range on the side of its sign, and too small a one reads as 0, with the unit ignored.
    // Leading zeros do not count: 2.5e0000000000002 is 2.5 * 100 = 250.
    const Case cases[] = {
        { "in", "1e99999999999", 24.0f },
        { "in", "-1E+99999999999", -24.0f },
        { "in", "7e-99999999999 dB", 0.0f },
        { "in", "1.2e1", 12.0f },
        { "limiter_release", "2.5e0000000000002", 250.0f },
    };

    // One processor serves all cases, since converting text to a value does not change the
    // parameter.
    CorvaneFinish processor (-1);

    for (const auto& c : cases)
    {
        auto& parameter = parameterOf (processor, c.id);
        EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getValueForText (c.text)), c.plain, 1e-4) << c.text;
    }
}

TEST (ParameterLayout, NormalisedValuesMapAsAHostSeesThem)
{
    struct Case
    {
        const char* id;
        float normalised;
        float plain;
        float tolerance;
    };

    // The linear ranges map by proportion: 0.5 of -24 to 24 is -24 + 48 * 0.5 = 0.
    const Case cases[] = {
        { "air", 0.37f, 0.37f, 1e-6f },
        { "in", 0.5f, 0.0f, 1e-5f },
        { "out", 0.5f, 0.0f, 1e-5f },
        { "limiter_threshold", 0.0f, -30.0f, 1e-6f },
        { "limiter_threshold", 1.0f, 0.0f, 1e-6f },
        { "limiter_release", 0.5f, 139.0f, 1e-6f }, // 1 + 999 * 0.5^(1/0.35) = 138.9, snapped to 1
    };

    CorvaneFinish processor (-1);

    for (const auto& c : cases)
        EXPECT_NEAR (parameterOf (processor, c.id).convertFrom0to1 (c.normalised), c.plain, c.tolerance) << c.id;

    // The threshold's default of -2 is (-2 + 30) / 30 = 0.9333 of its range. The release is
    // skewed, so its default of 100 becomes (99 / 999)^0.35, about 0.445.
    EXPECT_NEAR (parameterOf (processor, "limiter_threshold").getDefaultValue(), 0.9333f, 1e-4);
    EXPECT_NEAR (parameterOf (processor, "limiter_release").getDefaultValue(), 0.445f, 1e-3);
}

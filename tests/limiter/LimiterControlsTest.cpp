/*
 * Checks the integer controls of the engine through setControl and getControl, before any prepare.
 * Values outside a control's range are clamped to the nearer end, while an index outside the table
 * throws. Controls and reset work on an unprepared engine, but process refuses to run until
 * prepare has been called. The expected ranges are written out here by index, so reordering the
 * controls or changing a default fails these tests.
 */
#include "ExpectException.h"
#include "LimiterEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace
{
struct ExpectedControl
{
    std::size_t index;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t defaultValue;
};

void PrintTo(const ExpectedControl& c, std::ostream* os)
{
    *os << "index " << c.index << ", " << c.minimum << ".." << c.maximum << ", default " << c.defaultValue;
}

class ControlRangeTest : public ::testing::TestWithParam<ExpectedControl>
{
};

TEST_P(ControlRangeTest, StartsAtDefaultAndClampsIntoRange)
{
    const ExpectedControl expected = GetParam();
    LimiterEngine engine;
    EXPECT_EQ(engine.getControl(expected.index), expected.defaultValue);

    // The cases share one engine and run in order. From the second on, the expected value switches
    // between the two ends of the range, so a set that was ignored instead of clamped would leave
    // the previous end in place and fail.
    const struct
    {
        std::int32_t set;
        std::int32_t stored;
    } cases[] = {
        { expected.minimum, expected.minimum },
        { expected.maximum, expected.maximum },
        { expected.minimum - 1, expected.minimum },
        { expected.maximum + 1, expected.maximum },
        { std::numeric_limits<std::int32_t>::min(), expected.minimum },
        { std::numeric_limits<std::int32_t>::max(), expected.maximum },
    };
    for (const auto& c : cases)
    {
        engine.setControl(expected.index, c.set);
        EXPECT_EQ(engine.getControl(expected.index), c.stored) << "set " << c.set;
    }
}

INSTANTIATE_TEST_SUITE_P(AllControls, ControlRangeTest,
                         ::testing::Values(ExpectedControl { 0, -3000, 0, -200 },
                                           ExpectedControl { 1, -3000, 0, -200 },
                                           ExpectedControl { 2, 1, 100000, 100 },
                                           ExpectedControl { 3, -3000, 0, 0 },
                                           ExpectedControl { 4, -3000, 0, 0 },
                                           ExpectedControl { 5, 0, 1, 1 },
                                           ExpectedControl { 6, -3000, 0, 0 },
                                           ExpectedControl { 7, 0, 1, 0 },
                                           ExpectedControl { 8, 0, 1, 1 },
                                           ExpectedControl { 9, 0, 11, 0 }),
                         [](const ::testing::TestParamInfo<ExpectedControl>& param) {
                             // Names each instance after the control at that index. The names
                             // become part of the test name, so they must be unique and hold only
                             // characters that GoogleTest accepts.
                             return std::string(limiterControlRanges[param.param.index].name);
                         });

TEST(LimiterControls, ClampsTypicalOutOfRangeValues)
{
    LimiterEngine engine;
    engine.setControl(LimiterControl::threshold, -5000);
    engine.setControl(LimiterControl::release, 0);
    engine.setControl(LimiterControl::modeSpare, 12);

    EXPECT_EQ(engine.getControl(LimiterControl::threshold), -3000);
    EXPECT_EQ(engine.getControl(LimiterControl::release), 1);
    EXPECT_EQ(engine.getControl(LimiterControl::modeSpare), 11);
}

TEST(LimiterControls, RefusesIndicesPastTheLast)
{
    LimiterEngine engine;
    // Valid indices are 0 to 9, so 10 is the first one refused; the largest size_t covers the far
    // end.
    for (const std::size_t index : { std::size_t { 10 }, std::numeric_limits<std::size_t>::max() })
    {
        expectException([&] { engine.setControl(index, 0); }, typeid(std::out_of_range), "parameter ID");
        expectException([&] { (void)engine.getControl(index); }, typeid(std::out_of_range), "parameter ID");
    }
}

TEST(LimiterControls, UnpreparedEngineResetsButDoesNotProcess)
{
    LimiterEngine engine;
    engine.setControl(LimiterControl::threshold, -1000);
    engine.reset();
    // A gain of 1 means that no reduction has been metered.
    EXPECT_EQ(engine.minGain(), 1.0f);

    float sample = 0.5f;
    expectException([&] { engine.process(&sample, 1); }, typeid(std::logic_error), "prepare must be called");
    // The prepared check comes before the look at the block, so even an empty one throws.
    expectException([&] { engine.process(nullptr, 0); }, typeid(std::logic_error), "prepare must be called");
    // The refused call must leave the caller's audio as it was.
    EXPECT_EQ(sample, 0.5f);
}
}

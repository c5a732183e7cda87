/*
 * Covers the contract of prepare: which rates, channel counts and block sizes it takes, and what
 * happens to the engine's state. A refused call must change nothing, so an engine in mid-stream
 * goes on exactly as if the call had not been made. An accepted call restarts the processing state
 * but keeps the controls. The tests prove this by comparing the output with that of a second
 * engine, sample for sample, since equal engines given equal input produce equal output.
 */
#include "ExpectException.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
constexpr std::uint64_t blockFrames = 256;
constexpr std::uint32_t stereo = 2;

struct RefusedPrepare
{
    double fs;
    std::uint32_t channels;
    std::uint64_t maxFrames;
    const char* message;
};

constexpr const char* rateMessage = "supported reconstruction rates: 8000..384000 Hz";
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The limits are tested one step outside: 1048577 is one frame over the largest block, and
// 7999.999 would slip through if the rate were rounded first. NaN compares false with both bounds,
// so a test for too low or too high alone would let it in.
const RefusedPrepare refusedPrepares[] = {
    { 44100.0, 0, 512, "channels" },
    { 44100.0, 3, 512, "channels" },
    { 44100.0, 2, 0, "maximum frames" },
    { 44100.0, 2, 1048577, "maximum frames" },
    { 7999.0, 1, 1024, rateMessage },
    { 7999.999, 1, 1024, rateMessage },
    { 384001.0, 1, 1024, rateMessage },
    { notANumber, 1, 1024, rateMessage },
    { infinity, 1, 1024, rateMessage },
    { -infinity, 1, 1024, rateMessage },
    // Every check comes before any change, so the first failing one decides.
    { notANumber, 3, 0, "channels" },
    { notANumber, 1, 0, "maximum frames" },
};

// Threshold, reconstruction and dither are all set away from their plain state so that the output
// depends on much internal memory. If any of it were lost or kept wrongly, the comparisons below
// would notice.
LimiterEngine busyEngine()
{
    return makeEngine(48000.0, stereo, blockFrames,
                      { { LimiterControl::threshold, -600 },
                        { LimiterControl::reconstruction, 1 },
                        { LimiterControl::ditherOff, 0 } });
}

TEST(LimiterEnginePrepare, RefusalThrowsAndChangesNothing)
{
    const std::vector<float> before = noiseBurst(3 * blockFrames, stereo, 1.5, 1);
    const std::vector<float> after = noiseBurst(3 * blockFrames, stereo, 1.5, 2);

    LimiterEngine reference = busyEngine();
    // The reference gets the same two stretches of noise but no refused call in between.
    processInBlocks(reference, before, stereo, blockFrames);
    const std::vector<float> expected = processInBlocks(reference, after, stereo, blockFrames);

    for (const RefusedPrepare& refused : refusedPrepares)
    {
        SCOPED_TRACE(::testing::Message() << refused.fs << " Hz, " << refused.channels << " channels, "
                                          << refused.maxFrames << " frames");
        // A new engine for each row, so that damage from one refusal cannot hide or cause a
        // failure in the next.
        LimiterEngine engine = busyEngine();
        processInBlocks(engine, before, stereo, blockFrames);

        expectException([&] { engine.prepare(refused.fs, refused.channels, refused.maxFrames); },
                        typeid(std::invalid_argument), refused.message);

        // Equality is exact, since a refused prepare may not even restart the dither sequence or
        // clear a filter.
        EXPECT_EQ(processInBlocks(engine, after, stereo, blockFrames), expected);
        EXPECT_EQ(engine.minGain(), reference.minGain());
    }
}

TEST(LimiterEnginePrepare, RefusalLeavesAnUnpreparedEngineUnprepared)
{
    LimiterEngine engine;
    expectException([&] { engine.prepare(7999.0, 2, 512); }, typeid(std::invalid_argument), rateMessage);

    float sample = 0.0f;
    expectException([&] { engine.process(&sample, 1); }, typeid(std::logic_error), "prepare must be called");
}

struct AcceptedPrepare
{
    double fs;
    std::uint32_t channels;
    std::uint64_t maxFrames;
};

void PrintTo(const AcceptedPrepare& a, std::ostream* os)
{
    *os << a.fs << " Hz, " << a.channels << " channels, " << a.maxFrames << " frames";
}

class LimiterEngineAcceptedPrepare : public ::testing::TestWithParam<AcceptedPrepare>
{
};

// The buffer is one frame longer than the capacity. Passing all of it must throw before a sample
// is touched, and passing the capacity must then work on the same engine.
TEST_P(LimiterEngineAcceptedPrepare, ProcessesUpToTheCapacityAndNoFurther)
{
    const AcceptedPrepare accepted = GetParam();
    LimiterEngine engine = makeEngine(accepted.fs, accepted.channels, accepted.maxFrames,
                                      { { LimiterControl::reconstruction, 1 } });

    std::vector<float> audio = sineWave(accepted.maxFrames + 1, accepted.channels, 0.9, 1000.0, accepted.fs);
    const std::vector<float> untouched = audio;
    expectException([&] { engine.process(audio.data(), accepted.maxFrames + 1); }, typeid(std::length_error),
                    "audio block exceeds prepared capacity");
    EXPECT_EQ(audio, untouched);

    engine.process(audio.data(), accepted.maxFrames);
    for (std::uint64_t i = 0; i < accepted.maxFrames * accepted.channels; ++i)
        ASSERT_TRUE(std::isfinite(audio[i])) << i;
    // The last sample belongs to the extra frame, which the second call was not given, so a change
    // here would mean writing past the block.
    EXPECT_EQ(audio.back(), untouched.back());
}

// Both ends of the rate range are accepted, as are the largest block, 2^20 frames, and the
// smallest, one mono frame.
INSTANTIATE_TEST_SUITE_P(Limits, LimiterEngineAcceptedPrepare,
                         ::testing::Values(AcceptedPrepare { 8000.0, 2, 512 },
                                           AcceptedPrepare { 384000.0, 2, 512 },
                                           AcceptedPrepare { 44100.0, 2, 1048576 },
                                           AcceptedPrepare { 48000.0, 1, 1 }));

TEST(LimiterEnginePrepare, RepeatedPrepareRestartsAllMemoriesAndKeepsControls)
{
    const std::vector<float> input = noiseBurst(2 * blockFrames, stereo, 1.5, 3);

    LimiterEngine fresh = busyEngine();
    const std::vector<float> expected = processInBlocks(fresh, input, stereo, blockFrames);

    LimiterEngine reused = busyEngine();
    // Different noise fills the memories first, so anything that survives the prepare shows up in
    // the output below.
    processInBlocks(reused, noiseBurst(2 * blockFrames, stereo, 1.5, 4), stereo, blockFrames);
    // The arguments are the same as before: an unchanged configuration must not be taken as a
    // reason to skip the restart.
    reused.prepare(48000.0, stereo, blockFrames);

    EXPECT_EQ(reused.getControl(LimiterControl::threshold), -600);
    EXPECT_EQ(processInBlocks(reused, input, stereo, blockFrames), expected);
    // The meter restarts too, or a lower gain from the earlier noise could remain.
    EXPECT_EQ(reused.minGain(), fresh.minGain());
}
}

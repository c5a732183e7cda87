// The limiter engine under any sequence of controls, prepares, resets and blocks. It may refuse
// a call only with its documented exceptions, a refusal changes nothing, and what it lets through
// is finite and never above the ceiling.

#include "FuzzFailure.h"
#include "LimiterEngine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{
using halvek::fuzz::fail;

// Dither sits below the ceiling by far less than this.
constexpr float ditherAllowance = 1.0e-3f;

// A snapshot of every control, compared before and after a call to show whether it changed any.
std::array<std::int32_t, LimiterControl::count> controlsOf (const LimiterEngine& engine)
{
    std::array<std::int32_t, LimiterControl::count> values {};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = engine.getControl (i);
    return values;
}

/** Runs one call; returns true when the engine accepted it, false when it refused in the documented way. */
template <typename Call>
bool accepted (Call&& call)
{
    // The first three types derive from std::logic_error, so that handler must stay after them.
    // Their empty bodies fall through to the return below, while anything else ends the run.
    try
    {
        call();
        return true;
    }
    catch (const std::invalid_argument&) {}
    catch (const std::length_error&) {}
    catch (const std::out_of_range&) {}
    catch (const std::logic_error&) {}
    catch (...)
    {
        fail ("an undocumented exception left the limiter");
    }
    return false;
}

// One engine and what the harness knows of it. The channels and capacity of the last accepted
// prepare decide how large the blocks in process are.
class Session
{
public:
    void prepare (FuzzedDataProvider& input)
    {
        // Includes rates just outside the range drawn otherwise, 7999 and 384001, besides zero,
        // negative and non-finite ones.
        static constexpr double odd[] = { 0.0, 7999.0, 384001.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity() };
        const double rate = input.ConsumeBool() ? input.ConsumeFloatingPointInRange (8000.0, 384000.0)
                                                : odd[input.ConsumeIntegralInRange<size_t> (0, std::size (odd) - 1)];
        const auto channels = input.ConsumeIntegralInRange<std::uint32_t> (0, 3);
        static constexpr std::uint64_t oddCapacities[] = { 0, 0x100001, std::numeric_limits<std::uint64_t>::max() };
        const auto capacity = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::uint64_t> (1, 8192)
                                                  : oddCapacities[input.ConsumeIntegralInRange<size_t> (0, std::size (oddCapacities) - 1)];

        const auto before = controlsOf (engine);
        // Recorded only on acceptance: after a refusal the engine must still work as last
        // prepared, so the old values stay in use.
        if (accepted ([&] { engine.prepare (rate, channels, capacity); }))
        {
            preparedChannels = channels;
            preparedCapacity = capacity;
        }
        if (controlsOf (engine) != before)
            fail ("prepare changed a control");
    }

    void setControl (FuzzedDataProvider& input)
    {
        // Reaches three indices past the last control, so that refusals are exercised too.
        const auto index = input.ConsumeIntegralInRange<std::size_t> (0, LimiterControl::count + 2);
        const auto value = input.ConsumeIntegral<std::int32_t>();
        const auto before = controlsOf (engine);

        if (! accepted ([&] { engine.setControl (index, value); }))
        {
            if (controlsOf (engine) != before)
                fail ("a refused control changed the engine");
            return;
        }

        // Reached only for an accepted index. An out-of-range value is clamped, not refused: with
        // a range of 0 to 100, 250 must read back as 100.
        const auto& range = limiterControlRanges[index];
        if (engine.getControl (index) != std::clamp (value, range.minimum, range.maximum))
            fail ("a control was not held within its range");
    }

    void process (FuzzedDataProvider& input)
    {
        // Goes up to two frames beyond the prepared capacity; before any accepted prepare that
        // means 0 to 2 frames.
        const auto frames = input.ConsumeIntegralInRange<std::uint64_t> (0, preparedCapacity + 2);
        const bool poisoned = input.ConsumeIntegralInRange (0, 15) == 0;
        const float level = input.ConsumeFloatingPointInRange (0.0f, 1.0e6f);

        // Counts at least one channel, so a block for an unprepared engine still has memory behind
        // its frames.
        audio.assign (static_cast<size_t> (frames * std::max (1u, preparedChannels)), 0.0f);
        for (auto& sample : audio)
            sample = level * input.ConsumeFloatingPointInRange (-1.0f, 1.0f);
        if (poisoned && ! audio.empty())
            audio[audio.size() / 2] = std::numeric_limits<float>::quiet_NaN();
        // Copied after the NaN is placed, so that it is part of what a refusal must leave alone.
        const auto original = audio;

        if (! accepted ([&] { engine.process (audio.data(), frames); }))
        {
            // Compares bytes because a NaN never equals itself; with == an untouched poisoned
            // block would count as changed.
            if (! std::equal (audio.begin(), audio.end(), original.begin(), original.end(),
                              [] (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }))
                fail ("a refused block was changed");
            return;
        }
        if (poisoned && frames > 0)
            fail ("a block with a NaN was accepted");

        // The control is in hundredths of a decibel, hence 2000 instead of 20: -100 is -1 dB, a
        // gain of about 0.891.
        const float ceiling = std::pow (10.0f, static_cast<float> (engine.getControl (LimiterControl::ceiling)) / 2000.0f);
        // The finite check is needed on its own, since a NaN compares false against the ceiling.
        for (const float sample : audio)
            if (! std::isfinite (sample) || std::abs (sample) > ceiling + ditherAllowance)
                fail ("the limiter let a sample past its ceiling");

        // Written as a negated range so that a NaN fails as well; zero is excluded and 1 means no
        // reduction.
        if (! (engine.minGain() > 0.0f && engine.minGain() <= 1.0f))
            fail ("the gain reduction meter left 0..1");
    }

    void reset()
    {
        // The result is ignored because a refusal is allowed here; an undocumented exception still
        // fails inside accepted.
        accepted ([&] { engine.reset(); });
    }

private:
    LimiterEngine engine;
    std::uint32_t preparedChannels = 0;
    std::uint64_t preparedCapacity = 0;
    std::vector<float> audio;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input (data, size);
    // A new session per input, so a failure depends on that input's bytes alone.
    Session session;

    // Stops after 64 calls or when the bytes run out, which bounds the time spent on one input.
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step)
    {
        switch (input.ConsumeIntegralInRange (0, 3))
        {
            case 0:  session.prepare (input); break;
            case 1:  session.setControl (input); break;
            case 2:  session.reset(); break;
            default: session.process (input); break;
        }
    }
    return 0;
}

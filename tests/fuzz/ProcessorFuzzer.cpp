// The processor under whatever a host might do: any programme, block size, rate, layout or
// parameter value, in any order. Output is finite whenever the processor is prepared, and
// untouched whenever it is not.

#include "CorvaneFinish.h"
#include "FuzzFailure.h"
#include "FuzzVariants.h"
#include "JuceFuzzing.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using namespace halvek;

constexpr int largestBlock = 8192;

// Copying the bytes gives the bit pattern as a float without breaking the aliasing rules, so every
// 32-bit value is reachable: 0x7F800000, for example, comes out as infinity.
float fromBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

// The last entry is only a bound: process() draws from 0 to count - 1, so a new programme must go
// before it to be chosen.
enum class Programme { silence, noise, denormals, nonFinite, huge, rawBits, count };

float sampleFor (Programme programme, FuzzedDataProvider& input)
{
    switch (programme)
    {
        case Programme::silence:   return 0.0f;
        case Programme::noise:     return input.ConsumeFloatingPointInRange (-1.5f, 1.5f);
        // A whole multiple of the smallest subnormal. Even 1000 of them come to about 1.4e-42, far
        // below the smallest normal float of about 1.2e-38; a factor of 0 gives plain zero.
        case Programme::denormals: return std::numeric_limits<float>::denorm_min() * static_cast<float> (input.ConsumeIntegralInRange (-1000, 1000));
        case Programme::nonFinite:
        {
            // One ordinary value sits among the bad ones, so a block can go from non-finite to
            // normal samples and back.
            static constexpr float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity(), 0.5f };
            return bad[input.ConsumeIntegralInRange<size_t> (0, std::size (bad) - 1)];
        }
        case Programme::huge:      return input.ConsumeBool() ? std::numeric_limits<float>::max() : -1.0e30f;
        case Programme::rawBits:   return fromBits (input.ConsumeIntegral<std::uint32_t>());
        case Programme::count:     break;
    }
    return 0.0f;
}

double rateFor (FuzzedDataProvider& input)
{
    // 8000 and 768000 each have a neighbour a tenth of a hertz further out. The table does not say
    // which rates are usable: isSupportedRate() decides that for each one.
    static constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0, 8000.0, 768000.0, 7999.9, 768000.1, 0.0,
                                        -48000.0, 1.0e300, std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity() };
    return input.ConsumeBool() ? rates[input.ConsumeIntegralInRange<size_t> (0, std::size (rates) - 1)]
                               : input.ConsumeFloatingPointInRange (1000.0, 800000.0);
}

bool isSupportedRate (double rate)
{
    // Both limits count as supported. NaN fails either comparison and so comes out as unsupported
    // without a test of its own.
    return rate >= ProcessingFrame::minimumSampleRate && rate <= ProcessingFrame::maximumSampleRate;
}

class Session
{
public:
    explicit Session (int variant) : processor (variant) {}

    // The layout is set before the rate and block size, and channels is kept so that later blocks
    // match it. Calling this again without release() in between is part of the test.
    void prepare (FuzzedDataProvider& input)
    {
        channels = input.ConsumeBool() ? 2 : 1;
        const auto set = channels == 2 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        if (! processor.setBusesLayout (layout))
            fuzz::fail ("mono or stereo refused");

        const double rate = rateFor (input);
        const int blockSize = input.ConsumeIntegralInRange (0, largestBlock);
        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
        // The expectation depends on the rate alone. A block size of 0 still counts as prepared,
        // and an unsupported rate after a good one must take the processor back to leaving audio
        // untouched.
        prepared = isSupportedRate (rate);
    }

    void release()
    {
        processor.releaseResources();
        prepared = false;
    }

    void moveParameter (FuzzedDataProvider& input)
    {
        const auto& parameters = processor.getParameters();
        // The range includes both ends, hence size - 1; the processor must have at least one
        // parameter.
        auto* parameter = parameters[input.ConsumeIntegralInRange (0, parameters.size() - 1)];
        // Values outside the normalised 0..1 range, handed straight to setValue(). The
        // finite-output check in process() then covers whatever the processor makes of them.
        static constexpr float odd[] = { -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity() };
        parameter->setValue (input.ConsumeBool() ? input.ConsumeProbability<float>()
                                                 : odd[input.ConsumeIntegralInRange<size_t> (0, std::size (odd) - 1)]);
    }

    void showEditor (FuzzedDataProvider& input)
    {
        // Only the flag is set and no editor is created, so blocks run with it in either state.
        processor.getDisplayFeed().editorShowing.store (input.ConsumeBool());
    }

    // Fills a block, processes it in place and checks the result against the prepared flag that
    // prepare() and release() maintain.
    void process (FuzzedDataProvider& input)
    {
        // The length is drawn independently of the prepared block size, so after preparing for 64
        // samples a block of 8192 may follow, or one of none.
        const int length = input.ConsumeIntegralInRange (0, largestBlock);
        const auto programme = static_cast<Programme> (input.ConsumeIntegralInRange (0, static_cast<int> (Programme::count) - 1));

        // The flags keep no old content, do not clear, and reuse the allocation where it is big
        // enough. Stale samples do no harm because the loop below writes every one.
        buffer.setSize (channels, length, false, false, true);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, sampleFor (programme, input));
        // The copy must be taken before processBlock(), which overwrites the buffer.
        const juce::AudioBuffer<float> original (buffer);

        processor.processBlock (buffer, midi);

        const auto& feed = processor.getDisplayFeed();
        // Checked after every block, prepared or not, so the levels must be finite even before the
        // first prepare().
        for (const auto* level : { &feed.signalLevel, &feed.highBandLevel, &feed.lowBandLevel, &feed.midBandLevel })
            if (! std::isfinite (level->load()))
                fuzz::fail ("the display feed holds a level that is not finite");

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
            {
                const float out = buffer.getSample (c, i);
                if (prepared && ! std::isfinite (out))
                    fuzz::fail ("a prepared processor put out a non-finite sample");
                // Bytes are compared because NaN never equals itself, which would report an
                // untouched NaN as changed, and because 0.0 equals -0.0, which would hide a
                // flipped sign.
                if (! prepared && std::memcmp (&out, original.getReadPointer (c, i), sizeof (float)) != 0)
                    fuzz::fail ("an unprepared processor touched the audio");
            }
    }

private:
    CorvaneFinish processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    // Until the first prepare(), blocks are stereo and must pass through unchanged.
    int channels = 2;
    bool prepared = false;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input (data, size);

    try
    {
        // The session lives inside the try block, so a throwing constructor is caught too, and the
        // processor is destroyed before JUCE's shutdown is arranged below.
        Session session (fuzz::variants[input.ConsumeIntegralInRange<size_t> (0, fuzz::variants.size() - 1)]);

        // The cap keeps one input from running for long; the loop also stops once the data is used
        // up.
        for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step)
        {
            switch (input.ConsumeIntegralInRange (0, 5))
            {
                case 0:  session.prepare (input); break;
                case 1:  session.release(); break;
                case 2:  session.moveParameter (input); break;
                case 3:  session.showEditor (input); break;
                // Both 4 and 5 land here, so processing gets two of the six choices and each other
                // action one.
                default: session.process (input); break;
            }
        }
    }
    catch (...)
    {
        fuzz::fail ("an exception reached the host");
    }
    fuzz::shutDownJuceAtExit();
    return 0;
}

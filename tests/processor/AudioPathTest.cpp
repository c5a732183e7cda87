/*
 * Feeds generated signals through CorvaneFinish processors in host-sized blocks and checks the
 * samples, meters, display feed and latency that result. A typical test sets parameters, calls
 * prepareToPlay and passes a buffer through run(), which overwrites it with the output. The result
 * is then compared with a second processor, an untouched copy of the input or a calculated level.
 * Variant -1 has the input and output gains, the limiter and all section amounts; variant 2 has
 * only the section controlled by "air".
 */
#include "FakePlayHead.h"
#include "PlainValues.h"

#include <gtest/gtest.h>

#include <limits>

using halvek::CorvaneFinish;
using halvek::test::setPlain;

namespace
{
constexpr double rate = 48000.0;

// Repeatable test material: the same seed gives the same samples, and a shorter programme equals
// the start of a longer one. The tones reach at most 0.6 and the noise 0.05, so the left channel
// stays within 0.65. The right has a lower level and its own noise, so swapped or shared channels
// would show.
juce::AudioBuffer<float> programme (int samples, int seed = 9)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, samples);
    for (int i = 0; i < samples; ++i)
    {
        const auto tone = static_cast<float> (0.4 * std::sin (0.05 * i) + 0.2 * std::sin (0.9 * i));
        buffer.setSample (0, i, tone + 0.1f * (random.nextFloat() - 0.5f));
        buffer.setSample (1, i, 0.8f * tone - 0.1f * (random.nextFloat() - 0.5f));
    }
    return buffer;
}

/** Host blocks from `from`, processed, or bypassed by the host from `bypassFrom` on. */
void run (CorvaneFinish& processor, juce::AudioBuffer<float>& buffer, int hostBlock, int from = 0,
          int bypassFrom = std::numeric_limits<int>::max())
{
    juce::MidiBuffer midi;
    for (int start = from; start < buffer.getNumSamples(); start += hostBlock)
    {
        // The block points into the caller's buffer, so processing happens in place and a test
        // that needs the input afterwards must keep a copy or generate it again. The last block
        // may be shorter than the others.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        std::min (hostBlock, buffer.getNumSamples() - start));
        // The choice is made once per block by its first sample, so a block that starts before the
        // switch is processed to its end.
        if (start >= bypassFrom)
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);
    }
}

juce::AudioBuffer<float> constant (float value, int samples)
{
    juce::AudioBuffer<float> buffer (2, samples);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, samples);
    return buffer;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (c, i) - b.getSample (c, i)));
    return worst;
}
} // namespace

TEST (AudioPath, SubBlocksGiveTheSameAudioAsOnePass)
{
    for (int variant : { 2, -1 })
    {
        CorvaneFinish cut (variant), whole (variant);
        for (auto* p : { &cut, &whole })
        {
            setPlain (*p, "air", 0.8f);
            if (variant < 0)
                for (const auto* id : { "weight", "ignite", "heat", "punch" })
                    setPlain (*p, id, 0.6f);
        }

        // Both get one host block of 1000 samples, but the first processor was prepared for 256
        // and must split it, while the second takes it in one pass.
        cut.prepareToPlay (rate, 256);
        whole.prepareToPlay (rate, 1000);
        // Only one of the two has its editor showing, so equal audio also proves that the display
        // analysis leaves the samples alone.
        cut.getDisplayFeed().editorShowing = true;

        auto a = programme (1000), b = programme (1000);
        run (cut, a, 1000);
        run (whole, b, 1000);

        EXPECT_EQ (maxDifference (a, b), 0.0f) << variant;
        EXPECT_EQ (cut.getDisplayFeed().updateCount.load(), 4) << "sub-blocks of 256, 256, 256 and 232";
        EXPECT_EQ (whole.getDisplayFeed().updateCount.load(), 0) << "no editor, no analysis";
        EXPECT_EQ (cut.getGainReduction().load(), 0.0f) << "the limiter is off or absent";
    }
}

TEST (AudioPath, GliskBrightensHighsAndLowersLowsSlightly)
{
    // Gives the gain at one frequency as the output peak over the input peak of 0.05. Only the
    // second half of the half-second sine is measured, which leaves out latency and start-up.
    const auto levelThrough = [] (float air, double frequency) {
        CorvaneFinish processor (2);
        setPlain (processor, "air", air);
        processor.prepareToPlay (rate, 512);
        juce::AudioBuffer<float> sine (2, 24000);
        for (int i = 0; i < sine.getNumSamples(); ++i)
            for (int c = 0; c < 2; ++c)
                sine.setSample (c, i, 0.05f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate)));
        run (processor, sine, 512);
        return sine.getMagnitude (0, 12000, 12000) / 0.05f;
    };

    // At amount 0 the low tone passes unchanged; at amount 1 it drops to 0.92, about 0.7 dB, while
    // 10 kHz rises by more than half.
    EXPECT_NEAR (levelThrough (0.0f, 100.0), 1.0f, 0.01f);
    EXPECT_NEAR (levelThrough (1.0f, 100.0), 0.92f, 0.01f);
    EXPECT_GT (levelThrough (1.0f, 10000.0), 1.5f);
    EXPECT_GT (levelThrough (0.5f, 10000.0), 1.2f);
}

// At 48 kHz the ramp lasts 1200 samples and so runs across several 480-sample blocks. Linear in
// decibels, it should read 12 * 12.5 / 25 = 6 dB halfway and 12 * 24 / 25 = 11.52 dB at 24 ms.
TEST (AudioPath, OutputGainRampsLinearlyInDecibelsOver25Milliseconds)
{
    CorvaneFinish processor (-1);
    processor.prepareToPlay (rate, 480);
    // 100 ms of the same constant at 0 dB fills the latency first, so the second buffer shows
    // nothing but the gain change. With a constant input, each output sample divided by 0.1 is the
    // gain at that moment.
    auto settle = constant (0.1f, 4800);
    run (processor, settle, 480);

    setPlain (processor, "out", 12.0f);
    auto ramp = constant (0.1f, 4800);
    run (processor, ramp, 480);

    const auto gainDbAt = [&] (double seconds) {
        return juce::Decibels::gainToDecibels (ramp.getSample (0, static_cast<int> (seconds * rate)) / 0.1f);
    };

    EXPECT_NEAR (gainDbAt (0.0125), 6.0f, 0.25f) << "halfway in dB, not in gain (that would be 8 dB)";
    EXPECT_NEAR (gainDbAt (0.0240), 11.5f, 0.1f) << "still ramping 1 ms before the end";
    EXPECT_NEAR (gainDbAt (0.0262), 12.0f, 0.01f) << "there just after 25 ms and the converter's latency";
    EXPECT_NEAR (gainDbAt (0.0300), 12.0f, 0.01f);
    EXPECT_NEAR (gainDbAt (0.0900), 12.0f, 0.001f);
}

TEST (AudioPath, AttackLowersTheOutputAsItOpens)
{
    // At a steady low level the section adds 1.6 % of its amount; the output term clamps its
    // make-up between amounts 0.4 and 0.75.
    const std::pair<float, float> cases[] = { { 0.4f, -1.08f }, { 0.75f, -0.475f }, { 1.0f, -1.15f } };

    for (const auto& [amount, outputTermDb] : cases)
    {
        CorvaneFinish processor (-1);
        setPlain (processor, "punch", amount);
        processor.prepareToPlay (rate, 512);
        auto dc = constant (0.1f, 48000);
        run (processor, dc, 512);

        // The last sample of one second is read, when everything has settled. For amount 0.4 that
        // is 0.1 * 1.0064 * 0.883 (-1.08 dB), about 0.0889.
        EXPECT_NEAR (dc.getSample (0, 47999), 0.1f * (1.0f + 0.016f * amount) * juce::Decibels::decibelsToGain (outputTermDb), 5e-5)
            << amount;
    }
}

TEST (AudioPath, LimiterReductionCoversTheLatestSubBlockOnly)
{
    CorvaneFinish processor (-1);
    setPlain (processor, "limiter_enabled", 1.0f);
    setPlain (processor, "limiter_threshold", -12.0f);
    processor.prepareToPlay (rate, 512);

    // Doubled, the programme peaks well above the threshold of -12 dB, which is about 0.25.
    auto loud = programme (48000);
    loud.applyGain (2.0f);
    run (processor, loud, 512);
    const float limiting = processor.getGainReduction().load();
    EXPECT_GT (limiting, 0.5f);

    // 0.001 is -60 dB, far below the threshold, and one second leaves time for the release, so the
    // reading has to fall back to nearly nothing.
    auto quiet = constant (0.001f, 48000);
    run (processor, quiet, 512);
    EXPECT_LT (processor.getGainReduction().load(), 0.01f) << "a held meter would still read " << limiting;

    run (processor, loud, 512);
    setPlain (processor, "limiter_enabled", 0.0f);
    // One block after switching off has to be enough to clear the reading.
    auto block = programme (512);
    run (processor, block, 512);
    EXPECT_EQ (processor.getGainReduction().load(), 0.0f) << "switched off";

    setPlain (processor, "limiter_enabled", 1.0f);
    run (processor, loud, 512);
    ASSERT_GT (processor.getGainReduction().load(), 0.5f);
    // The reading is above 0.5 just before this call and must be zero right after it, before any
    // audio arrives: prepareToPlay itself has to clear it. At this rate the audio then passes bit
    // for bit, though the limiter is still switched on.
    processor.prepareToPlay (4000.0, 512);
    EXPECT_EQ (processor.getGainReduction().load(), 0.0f) << "nothing limits at a rate it cannot run at";
    auto passed = programme (512), original = programme (512);
    run (processor, passed, 512);
    EXPECT_EQ (maxDifference (passed, original), 0.0f);
}

TEST (AudioPath, TheFeedSeesTheHostTransportAndTheLiveInputGain)
{
    struct Case
    {
        int variant;
        float inputDb;
        float peak;
        bool clips;
    };

    // 6 dB is a gain of about 1.995: a peak of 0.6 becomes 1.2 and clips, while 0.45 becomes 0.9
    // and does not. The last case has no input gain parameter, and even a peak of 1.5 must not
    // report a clip.
    const Case cases[] = { { -1, 6.0f, 0.6f, true }, { -1, 0.0f, 0.6f, false }, { -1, 6.0f, 0.45f, false }, { 2, 0.0f, 1.5f, false } };

    for (const auto& c : cases)
    {
        CorvaneFinish processor (c.variant);
        if (c.variant < 0)
            setPlain (processor, "in", c.inputDb);

        halvek::test::FakePlayHead transport;
        juce::AudioPlayHead::PositionInfo position;
        position.setIsPlaying (true);
        position.setBpm (128.0);
        position.setPpqPosition (3.5);
        transport.position = position;
        processor.setPlayHead (&transport);

        processor.prepareToPlay (rate, 256);
        processor.getDisplayFeed().editorShowing = true;
        auto block = constant (0.1f, 256);
        // One negative sample on the second channel only: detection has to look at the magnitude
        // and at both channels.
        block.setSample (1, 100, -c.peak);
        run (processor, block, 256);

        auto& feed = processor.getDisplayFeed();
        EXPECT_EQ (feed.takeClipEvent(), c.clips) << c.variant << " " << c.inputDb << " " << c.peak;
        EXPECT_FLOAT_EQ (feed.hostBpm.load(), 128.0f);
        // The phase is the fraction of the beat position: 3.5 quarter notes give 0.5.
        EXPECT_FLOAT_EQ (feed.beatPhase.load(), 0.5f);
    }
}

// The two bad samples fall in different channels and different 256-sample blocks. The clean
// processor gets zeros in the same places, so exact equality shows that no filter or other state
// kept a trace of them.
TEST (AudioPath, RecoversFromNonFiniteHostSamples)
{
    CorvaneFinish poisoned (2), clean (2);
    for (auto* p : { &poisoned, &clean })
    {
        setPlain (*p, "air", 1.0f);
        p->prepareToPlay (rate, 256);
    }

    auto bad = programme (2048), good = programme (2048);
    bad.setSample (0, 100, std::nanf (""));
    bad.setSample (1, 300, INFINITY);
    good.setSample (0, 100, 0.0f);
    good.setSample (1, 300, 0.0f);
    run (poisoned, bad, 256);
    run (clean, good, 256);

    EXPECT_EQ (maxDifference (bad, good), 0.0f) << "a bad sample counts as silence";
    // The comparison above cannot reveal a NaN, because std::max keeps its first argument when the
    // second is one. Each sample is therefore checked as well.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < bad.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (bad.getSample (c, i)));
}

// These samples are finite, so a check for NaN or infinity at the input lets them in, yet squaring
// either one overflows a float. The thousands of samples after them show whether an infinity stays
// in the state.
TEST (AudioPath, SamplesFarBeyondFullScaleLeaveNoInfinitiesBehind)
{
    for (const int variant : { -1, 2 })
    {
        CorvaneFinish processor (variant);
        // The levels checked at the end come from the display analysis, which runs only while the
        // editor is showing.
        processor.getDisplayFeed().editorShowing = true;
        processor.prepareToPlay (rate, 256);

        auto audio = programme (8192);
        audio.setSample (0, 1000, std::numeric_limits<float>::max());
        audio.setSample (1, 1001, -1.0e30f);
        run (processor, audio, 256);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (audio.getSample (c, i))) << variant << " channel " << c << " at " << i;

        const auto& feed = processor.getDisplayFeed();
        EXPECT_TRUE (std::isfinite (feed.signalLevel.load()) && std::isfinite (feed.highBandLevel.load())
                     && std::isfinite (feed.lowBandLevel.load()) && std::isfinite (feed.midBandLevel.load()))
            << variant;
    }
}

TEST (AudioPath, OddRatesAndBlockSizesNeitherCrashNorThrow)
{
    struct Case
    {
        double rate;
        int maximumBlock;
        int hostBlock;
    };

    // Covers block sizes of zero, below zero and the largest int, host blocks larger than
    // announced (100 against 32), and rates that are too low, huge, negative or not a number. The
    // host block itself must stay above zero, since run() steps by it.
    const Case cases[] = { { 44100, 0, 7 },   { 48000, -5, 3 },  { 8000, 1, 1 },       { 384000, 64, 64 },
                           { 1000, 16, 16 },  { 0, 64, 64 },     { 1.0e12, 64, 64 },     { -48000, 64, 64 },   { std::nan (""), 32, 32 },
                           { 96000, 4096, 4096 }, { 22050, 32, 100 },
                           { 48000, std::numeric_limits<int>::max(), 600 } };

    for (int variant : { 2, -1 })
    {
        for (const auto& c : cases)
        {
            CorvaneFinish processor (variant);
            setPlain (processor, "air", 0.7f);
            EXPECT_NO_THROW (processor.prepareToPlay (c.rate, c.maximumBlock));
            auto audio = programme (600);
            run (processor, audio, c.hostBlock);

            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (audio.getSample (0, i))) << c.rate << " " << c.maximumBlock;

            // Written as a negation so that NaN is included: NaN >= 8000 is false, and so would be
            // NaN < 8000.
            if (! (c.rate >= 8000.0))
            {
                EXPECT_EQ (processor.getLatencySamples(), 0) << "unsupported rates pass audio through";
            }
        }
    }
}

TEST (AudioPath, MonoUsesChannelZeroOnly)
{
    CorvaneFinish mono (2), stereo (2);
    for (auto* p : { &mono, &stereo })
        setPlain (*p, "air", 0.9f);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    // The layout has to be set before prepareToPlay, so that the processor is prepared for one
    // channel.
    ASSERT_TRUE (mono.setBusesLayout (layout));
    mono.prepareToPlay (rate, 128);
    stereo.prepareToPlay (rate, 128);

    auto both = programme (1024);
    juce::AudioBuffer<float> left (1, 1024);
    // The copy must be taken before the stereo run, which overwrites the shared input with its
    // output.
    left.copyFrom (0, 0, both, 0, 0, 1024);
    run (stereo, both, 128);
    run (mono, left, 128);

    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (left.getSample (0, i), both.getSample (0, i));
}

// Each block is 48 samples, 1 ms. An 8 kHz sine has 6 samples per cycle, so a block holds exactly
// 8 cycles and its RMS level is steady unless the gain moves. The phase counts on across blocks,
// so the input itself has no jumps.
TEST (AudioPath, SwitchingASectionOffAndOnAgainRampsWithoutASteps)
{
    CorvaneFinish processor (2);
    setPlain (processor, "air", 1.0f);
    processor.prepareToPlay (rate, 48);
    auto* enabled = processor.getParameterState().getParameter ("glisk_enabled");

    std::vector<float> blockLevels;
    juce::MidiBuffer midi;
    for (int block = 0; block < 200; ++block)
    {
        if (block == 100 || block == 110) // off, then on again 10 ms later
            enabled->setValueNotifyingHost (block == 100 ? 0.0f : 1.0f);

        juce::AudioBuffer<float> sine (2, 48);
        for (int i = 0; i < 48; ++i)
            for (int c = 0; c < 2; ++c)
                sine.setSample (c, i, 0.1f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 8000.0 * (block * 48 + i) / rate)));
        processor.processBlock (sine, midi);
        blockLevels.push_back (sine.getRMSLevel (0, 0, 48));
    }

    float largestStep = 0.0f;
    // Compares neighbours from block 95 to 150, which takes in both switches and the fades after
    // them. An abrupt switch would appear as one large ratio.
    for (size_t b = 95; b < 150; ++b)
        largestStep = std::max (largestStep, std::abs (blockLevels[b + 1] / blockLevels[b] - 1.0f));

    EXPECT_LT (blockLevels[109], 0.9f * blockLevels[99]) << "the section was fading out";
    EXPECT_NEAR (blockLevels[199], blockLevels[99], 0.01f * blockLevels[99]) << "and came back fully";
    EXPECT_LT (largestStep, 0.06f) << "no 1 ms block jumps in level";
}

TEST (AudioPath, BypassedAudioArrivesAsLateAsTheProcessedAudioAndCarriesOnFromIt)
{
    // Bypassed from the start, or after a stretch of processing (the switch a user makes while listening).
    const struct
    {
        int variant, hostBlock, bypassFrom;
    } cases[] = { { 2, 512, 0 }, { 2, 1, 0 }, { -1, 7, 0 }, { 2, 64, 2048 }, { -1, 5, 2050 }, { 0, 512, 1024 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "variant " << c.variant << ", block " << c.hostBlock << ", bypassed from " << c.bypassFrom);
        CorvaneFinish processor (c.variant);
        processor.prepareToPlay (rate, 512);
        // A latency of zero would make the delay check below empty, hence the assertion.
        const auto latency = processor.getLatencySamples();
        ASSERT_GT (latency, 0);

        const auto input = programme (4096);
        auto output = input;
        run (processor, output, c.hostBlock, 0, c.bypassFrom);

        // Processing ends where a host block that starts on or after the switch begins.
        const auto firstBypassed = (c.bypassFrom + c.hostBlock - 1) / c.hostBlock * c.hostBlock;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = firstBypassed; i < input.getNumSamples(); ++i)
            {
                // Bypassed output is the input delayed by the latency, exactly. Just after a
                // switch the expected samples come from blocks that were still processed, so the
                // delay has to be fed during processing too. Before the latency has passed there
                // is only silence.
                const auto expected = i >= latency ? input.getSample (channel, i - latency) : 0.0f;
                ASSERT_EQ (output.getSample (channel, i), expected) << "sample " << i << ", channel " << channel;
            }
    }
}

/*
 * Checks how the processor answers a host outside a running audio graph: names and refusals by
 * variant number, capability, layout and program queries, and the calls around prepare and
 * release. The tests share no processor, since each builds its own. Audio tests send seeded noise
 * through processBlock and compare the result with a kept copy, while the program test attaches a
 * ChangeCounter to see which parameters the host would hear about.
 */
#include "CorvaneFinish.h"

#include <gtest/gtest.h>

using halvek::CorvaneFinish;

namespace
{
// Keeps the indexes in the order reported, repeats included. JUCE declares both callbacks pure
// virtual, so the second needs a body although nothing is recorded there.
struct ChangeCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.add (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    juce::Array<int> changed;
};

juce::AudioBuffer<float> noise (int channels, int samples)
{
    // The fixed seed gives the same samples on each call. nextFloat lies in 0..1 with 1 left out,
    // so 0.25 becomes -0.5 and the result stays within -1..1.
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    return buffer;
}

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Compares bits, not values, so 0.0 against -0.0 counts as a change. Both sizes come from a,
    // so b must be at least as large.
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST (Processor, NamesFollowTheVariant)
{
    // -7 stands beside -1 to show that the full finisher's name is not tied to one negative
    // number.
    const std::pair<int, const char*> cases[] = {
        { 0, "Halvek Vantry Body" },    { 1, "Halvek Vantry Tape" },
        { 2, "Halvek Vantry Glisk" },   { 3, "Halvek Vantry Attack" },
        { 4, "Halvek Vantry Density" }, { -1, "Halvek Vantry Tamsel Master" },
        { -7, "Halvek Vantry Tamsel Master" },
    };

    for (const auto& [variant, name] : cases)
        EXPECT_EQ (CorvaneFinish (variant).getName(), name);
}

TEST (Processor, AVariantNamingNoSectionIsRefused)
{
    // 5 is the first number after the last section, 4, and the largest int covers the far end of
    // the range.
    for (int variant : { 5, 6, 1000, std::numeric_limits<int>::max() })
        EXPECT_THROW (CorvaneFinish { variant }, std::invalid_argument) << variant;
}

TEST (Processor, AnswersCapabilityQueriesLikeAnEffect)
{
    CorvaneFinish processor (2);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // These two stop the test on failure because getBus returns null for a missing bus and is
    // dereferenced below.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, AcceptsOnlyEqualMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool accepted;
    };

    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::stereo(), Set::disabled(), false },
    };

    CorvaneFinish processor (2);

    // The check only asks and leaves the processor's own layout alone, so one processor can serve
    // all rows.
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }

    // A disabled bus is still an entry in the layout. Here the output list is empty, which is a
    // different case from the disabled rows above.
    juce::AudioProcessor::BusesLayout noOutputBus;
    noOutputBus.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (noOutputBus));
}

TEST (Processor, HasOneProgramNamedDefault)
{
    CorvaneFinish processor (2);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getProgramName (1), "");
    EXPECT_EQ (processor.getProgramName (-1), "");
}

TEST (Processor, ProgramZeroRestoresDefaultsAndNotifiesTheHost)
{
    CorvaneFinish processor (2);
    auto& air = *processor.getParameterState().getParameter ("air");
    auto& enabled = *processor.getParameterState().getParameter ("glisk_enabled");
    // Both parameters leave their defaults, 0 and 1, before the listener is attached, so these two
    // changes are not counted.
    air.setValueNotifyingHost (0.7f);
    enabled.setValueNotifyingHost (0.0f);

    ChangeCounter counter;
    processor.addListener (&counter);

    // Program 0 is the only one, so other indexes must do nothing. A reset here would show twice,
    // as a recorded index and as air leaving 0.7.
    processor.setCurrentProgram (1);
    processor.setCurrentProgram (-3);
    EXPECT_TRUE (counter.changed.isEmpty());
    EXPECT_FLOAT_EQ (air.getValue(), 0.7f);

    processor.setCurrentProgram (0);
    EXPECT_FLOAT_EQ (air.getValue(), 0.0f);
    EXPECT_FLOAT_EQ (enabled.getValue(), 1.0f);
    EXPECT_TRUE (counter.changed.contains (air.getParameterIndex()));
    EXPECT_TRUE (counter.changed.contains (enabled.getParameterIndex()));
    processor.removeListener (&counter);

    // Comparisons with NaN come out unequal or false, so a reset that skips values close to their
    // default could pass over it.
    air.setValue (std::nanf (""));
    processor.setCurrentProgram (0);
    EXPECT_FLOAT_EQ (air.getValue(), 0.0f) << "a value that is not a number is reset too";
}

TEST (Processor, LeavesAudioUntouchedWhenNotPrepared)
{
    CorvaneFinish processor (2);
    // Air at full keeps a neutral setting from being the reason why the noise comes back
    // unchanged.
    processor.getParameterState().getParameter ("air")->setValueNotifyingHost (1.0f);
    const auto input = noise (2, 300);
    juce::MidiBuffer midi;

    auto beforePrepare = input;
    processor.releaseResources(); // harmless before any prepare
    processor.processBlock (beforePrepare, midi);
    EXPECT_TRUE (identical (beforePrepare, input));

    processor.prepareToPlay (48000.0, 128);
    processor.releaseResources();
    // The second release finds nothing left to free and must still leave the processor passing
    // audio through.
    processor.releaseResources();
    auto afterRelease = input;
    processor.processBlock (afterRelease, midi);
    EXPECT_TRUE (identical (afterRelease, input));
}

TEST (Processor, ReportsTheOversamplerLatencyAtEveryPrepare)
{
    for (int variant : { 2, -1 })
    {
        CorvaneFinish processor (variant);
        EXPECT_EQ (processor.getLatencySamples(), 0);
        processor.prepareToPlay (44100.0, 512);
        const int latency = processor.getLatencySamples();
        EXPECT_GT (latency, 0);
        // Prepares again without a release, at another rate and with a block size of 0. The count
        // in samples must hold although the same count lasts less time at 96000 than at 44100.
        processor.prepareToPlay (96000.0, 0);
        EXPECT_EQ (processor.getLatencySamples(), latency) << "latency is counted in host samples";
    }
}

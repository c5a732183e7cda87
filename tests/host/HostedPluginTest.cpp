// Every built module, loaded through JUCE's VST3 hosting as a DAW would load it.

#include "BundleTable.h"
#include "HostedInstance.h"
#include "host/DemoProgramme.h"
#include "host/OfflineRender.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/clap/ClapPluginInstance.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace halvek::test;
using halvek::host::PluginLoader;

// A failed load is reported with EXPECT because gtest's ASSERT macros need a function that returns
// void. The null pointer still comes back, so a caller has to check it before using the plug-in.
std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& file)
{
    juce::String error;
    auto plugin = PluginLoader::load (file, 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << file.getFileName() << ": " << error;
    return plugin;
}

std::unique_ptr<juce::AudioPluginInstance> load (const BuiltBundle& bundle)
{
    return load (bundleFile (bundle));
}

// Reads the normalised values in parameter order. The host bypass is left out by ownParameters(),
// so two results compare only what the plug-in itself declares.
std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* parameter : ownParameters (plugin))
        values.push_back (parameter->getValue());
    return values;
}

} // namespace

// Checks each module twice: first the description read from its file, then the loaded instance.
// The two must agree on the name. An ASSERT that fails ends the whole test, so later bundles are
// not checked in that run, while a failed EXPECT lets the loop go on.
TEST (HostedPlugin, EveryBundleLoadsWithItsIdentity)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto description = PluginLoader::describe (bundleFile (bundle));
        ASSERT_NE (description, nullptr);
        EXPECT_EQ (description->name, bundle.pluginName);
        EXPECT_EQ (description->manufacturerName, "Halvek");
        EXPECT_EQ (description->version, "1.0");
        EXPECT_EQ (description->category, "Fx");
        EXPECT_EQ (description->pluginFormatName, "VST3");
        EXPECT_FALSE (description->isInstrument);
        EXPECT_EQ (description->numInputChannels, 2);
        EXPECT_EQ (description->numOutputChannels, 2);

        const auto plugin = load (bundle);
        ASSERT_NE (plugin, nullptr);
        EXPECT_EQ (plugin->getName(), bundle.pluginName);
        EXPECT_FALSE (plugin->acceptsMidi());
        EXPECT_FALSE (plugin->producesMidi());
        EXPECT_TRUE (plugin->hasEditor());
        EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
        EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
        EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");

        const auto programs = PluginLoader::programNames (*plugin);
        // The count is asserted first because the next line indexes the list.
        ASSERT_EQ (programs.size(), 1);
        EXPECT_EQ (programs[0], "Default");
    }
}

TEST (HostedPlugin, ParametersAppearInOrderWithTheirIdsRangesStepsAndDefaults)
{
    // Turns a normalised value into a plain one by way of the text the host would show.
    // getDoubleValue() reads the leading number and ignores what follows, so a unit after it does
    // no harm: "-6 dB" gives -6.
    const auto plainAt = [] (juce::AudioProcessorParameter& parameter, float normalised) {
        return parameter.getText (normalised, 32).getDoubleValue();
    };

    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto plugin = load (bundle);
        ASSERT_NE (plugin, nullptr);
        const auto parameters = ownParameters (*plugin);
        // Equal counts make it valid to index parameterNames with the same i in the loop below.
        ASSERT_EQ (parameters.size(), static_cast<int> (bundle.parameterNames.size()));
        ASSERT_NE (plugin->getBypassParameter(), nullptr) << "the wrapper supplies the host bypass";

        for (int i = 0; i < parameters.size(); ++i)
        {
            auto& parameter = *parameters[i];
            const juce::String name = parameter.getName (64);
            // The name at each position must match the table's, which is what fixes the order. It
            // stops the test on a mismatch because the expected range and default are then looked
            // up by this name.
            ASSERT_EQ (name, bundle.parameterNames[static_cast<size_t> (i)]);
            const auto& expected = expectedParameter (name);
            SCOPED_TRACE (expected.id);

            // Compares addresses: the lookup by ID must yield this very parameter object, not
            // another one with equal values.
            EXPECT_EQ (halvek::host::findParameter (*plugin, expected.id), &parameter) << "the ID a user types";
            EXPECT_TRUE (parameter.isAutomatable());

            if (expected.isSwitch)
            {
                // A switch has just the values 0 and 1, where plain and normalised are the same
                // number, so its default is compared without going through text. The range checks
                // below are for continuous parameters and are skipped.
                EXPECT_TRUE (parameter.isDiscrete());
                EXPECT_EQ (parameter.getNumSteps(), 2);
                EXPECT_EQ (parameter.getDefaultValue(), static_cast<float> (expected.defaultValue));
                continue;
            }

            // The plug-in snaps floats to fine steps itself; it publishes them to the host as continuous.
            EXPECT_FALSE (parameter.isDiscrete());
            EXPECT_EQ (parameter.getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
            EXPECT_NEAR (plainAt (parameter, 0.0f), expected.low, 1e-6);
            EXPECT_NEAR (plainAt (parameter, 1.0f), expected.high, 1e-6);
            // The default is stored normalised, so it is converted to a plain value before it is
            // compared with the table.
            EXPECT_NEAR (plainAt (parameter, parameter.getDefaultValue()), expected.defaultValue, 1e-6);
        }
    }
}

TEST (HostedPlugin, FullFinisherRangesAndDefaultsReadAsTheHostShowsThem)
{
    struct Case
    {
        const char* id;
        float normalised;
        double plain;
    };

    // Each row gives a normalised position and the number shown for it. For "in", 0 and 1 are the
    // ends -24 and 24, and 0.5 must land midway, at -24 + 0.5 * 48 = 0.
    const Case cases[] = {
        { "in", 0.0f, -24.0 },  { "in", 1.0f, 24.0 },   { "in", 0.5f, 0.0 },
        { "out", 0.0f, -24.0 }, { "out", 1.0f, 24.0 },  { "air", 0.731f, 0.731 },
        { "limiter_threshold", 0.0f, -30.0 }, { "limiter_threshold", 1.0f, 0.0 },
        { "limiter_release", 0.0f, 1.0 },     { "limiter_release", 1.0f, 1000.0 },
    };

    const auto plugin = load (bundleNamed ("Halvek Vantry Tamsel Master"));
    ASSERT_NE (plugin, nullptr);

    for (const auto& c : cases)
    {
        auto* parameter = halvek::host::findParameter (*plugin, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_NEAR (parameter->getText (c.normalised, 32).getDoubleValue(), c.plain, 1e-3) << c.id;
    }

    // These lookups are dereferenced without a null check because the loop above has already
    // asserted that all three IDs exist. The expected figures are normalised positions, not plain
    // values.
    EXPECT_NEAR (halvek::host::findParameter (*plugin, "limiter_threshold")->getDefaultValue(), 0.9333f, 1e-4);
    EXPECT_NEAR (halvek::host::findParameter (*plugin, "limiter_release")->getDefaultValue(), 0.445f, 1e-3);
    EXPECT_NEAR (halvek::host::findParameter (*plugin, "in")->getDefaultValue(), 0.5f, 1e-6);
}

TEST (HostedPlugin, AcceptsEqualMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    // The 5.1 row has equal input and output and is still refused, so a plug-in that merely
    // compared the two sides would fail here.
    const std::tuple<Set, Set, bool> cases[] = {
        { Set::mono(), Set::mono(), true },       { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },    { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& bundle : builtBundles())
    {
        const auto plugin = load (bundle);
        ASSERT_NE (plugin, nullptr);

        for (const auto& [input, output, accepted] : cases)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (input);
            layout.outputBuses.add (output);
            EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), accepted)
                << bundle.pluginName << " " << input.getDescription() << " -> " << output.getDescription();
        }
    }
}

TEST (HostedPlugin, ReportsTheOversamplerLatency)
{
    // The expected latency is taken from a JUCE oversampler built here, not from a written number.
    // The factor of 2 is an exponent, giving 4 times the sample rate, and the last argument asks
    // for a whole-sample latency, so the rounding below just converts the type.
    juce::dsp::Oversampling<float> reference (2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    reference.initProcessing (512);
    const int expected = juce::roundToInt (reference.getLatencyInSamples());

    for (const auto& bundle : builtBundles())
    {
        const auto plugin = load (bundle);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), 48000.0, 512));
        EXPECT_EQ (plugin->getLatencySamples(), expected) << bundle.pluginName;
        plugin->releaseResources();

        // Known at once, with no message delivered: the plug-in's own news may come arbitrarily late.
        const auto fresh = load (bundle);
        ASSERT_NE (fresh, nullptr);
        // Calls prepareToPlay() directly instead of PluginLoader::prepare(), so that
        // adoptReportedLatency() alone has to bring the figure across. The order matters: the
        // latency is read once the plug-in is active.
        fresh->prepareToPlay (48000.0, 512);
        PluginLoader::adoptReportedLatency (*fresh);
        EXPECT_EQ (fresh->getLatencySamples(), expected) << bundle.pluginName << ", read as soon as it is active";
        fresh->releaseResources();
    }
}

TEST (HostedPlugin, StateRoundTripsThroughTheHostChunk)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto source = load (bundle);
        ASSERT_NE (source, nullptr);

        // The fixed seed makes a failure repeatable. It restarts for each bundle, so one module's
        // values do not depend on how many parameters the modules before it have.
        juce::Random random (7);
        for (auto* parameter : ownParameters (*source))
            parameter->setValueNotifyingHost (parameter->getNumSteps() == 2 ? (random.nextBool() ? 1.0f : 0.0f) : random.nextFloat());
        PluginLoader::settleMessages();

        // A second instance receives the state, so the block is the one thing that can carry the
        // settings over.
        const auto destination = load (bundle);
        ASSERT_NE (destination, nullptr);
        // Taken before the restore, as the state with default values. If the source's block were
        // equal to it, the final comparison would pass even when the restore did nothing.
        const auto untouched = stateOf (*destination);
        const auto block = stateOf (*source);
        ASSERT_NE (block, untouched) << "the settings must show in the state";

        destination->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        PluginLoader::settleMessages();

        // The plug-in snaps values to their steps, so its own state is the exact record of them.
        EXPECT_EQ (stateOf (*destination), block);
    }
}

namespace
{
/** Gives every module damaged states and the others' states; none may change a value. `refused` says whether the
    host learnt that the plug-in refused one. */
void expectForeignAndCorruptStatesChangeNothing (
    const std::function<juce::File (const BuiltBundle&)>& fileOf,
    const std::function<void (juce::AudioPluginInstance&, const juce::String&)>& expectRefused)
{
    // One module kept alive for the whole check, since its state is also fed to the others.
    struct Loaded
    {
        // A reference into the list from builtBundles(), so that list has to outlive this entry.
        const BuiltBundle& bundle;
        std::unique_ptr<juce::AudioPluginInstance> plugin;
        // The state as it was before any value was changed; the damaged blocks are made from it.
        juce::MemoryBlock defaults;
    };

    std::vector<Loaded> loaded;

    // Every value away from its default, so a refused block that leaked through would show.
    for (const auto& bundle : builtBundles())
    {
        auto plugin = load (fileOf (bundle));
        // Leaves this helper only, not the test that called it.
        ASSERT_NE (plugin, nullptr);
        auto defaults = stateOf (*plugin);

        // The seed is the module's index plus one, so the first uses 1 and the second 2. Different
        // modules thus get different values, and another module's state would be noticed if it
        // were taken.
        juce::Random random (static_cast<juce::int64> (loaded.size()) + 1);
        // Switches are flipped from their default. The others land between 0.1 and 0.9, clear of
        // both ends, where a reset or clamped value could otherwise look unchanged.
        for (auto* parameter : ownParameters (*plugin))
            parameter->setValueNotifyingHost (halvek::host::isSwitch (*parameter) ? 1.0f - parameter->getDefaultValue()
                                                                                 : 0.1f + 0.8f * random.nextFloat());
        // The parameters are set before this line because the local pointer is null once it has
        // been moved.
        loaded.push_back ({ bundle, std::move (plugin), std::move (defaults) });
    }
    PluginLoader::settleMessages();

    // Runs after all modules are loaded and changed, because each target needs the states of all
    // the others.
    for (auto& target : loaded)
    {
        SCOPED_TRACE (target.bundle.pluginName);

        // Damaged copies of a state with other values than the current ones.
        auto corrupt = target.defaults;
        // Flips bits in bytes 40, 47, 54 and so on, leaving the first 40 as they were. XOR with a
        // non-zero value is sure to change a byte, but a state of 40 bytes or fewer would come out
        // undamaged.
        for (size_t i = 40; i < corrupt.getSize(); i += 7)
            static_cast<char*> (corrupt.getData())[i] ^= 0x5a;

        // sizeof counts the terminating null too, so the block ends with a zero byte.
        static constexpr char notAState[] = "\x01\x02\x03 not a state";
        std::vector<std::pair<juce::String, juce::MemoryBlock>> cases {
            { "corrupt chunk", corrupt },
            { "truncated chunk", juce::MemoryBlock (target.defaults.getData(), target.defaults.getSize() / 2) },
            { "random bytes", juce::MemoryBlock (notAState, sizeof (notAState)) },
        };
        // Skips the target by address, since its own state is one it should accept. With three
        // modules, each target gets the three damaged blocks and two foreign ones.
        for (auto& other : loaded)
            if (&other != &target)
                cases.emplace_back (juce::String ("state of ") + other.bundle.pluginName, stateOf (*other.plugin));

        // The host holds the values as set until a restore reads back the plug-in's snapped ones.
        const auto own = stateOf (*target.plugin);
        target.plugin->setStateInformation (own.getData(), static_cast<int> (own.getSize()));
        const auto before = valuesOf (*target.plugin);

        // Values are not reset between blocks, so one that gets through can make the later ones
        // fail as well; the first failure is the one to look at.
        for (const auto& [what, block] : cases)
        {
            target.plugin->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            EXPECT_EQ (valuesOf (*target.plugin), before) << what;
            // Called straight after the restore, because it asks about the most recent state and
            // the next round replaces that answer.
            expectRefused (*target.plugin, what);
        }

        // The checks in the loop see just what changed during the call itself. Delivering the
        // waiting messages and comparing again catches a change that arrives later.
        PluginLoader::settleMessages();
        EXPECT_EQ (valuesOf (*target.plugin), before) << "after the plug-in's reports arrived";
    }
}
} // namespace

TEST (HostedPlugin, ForeignAndCorruptStatesChangeNothing)
{
    // JUCE's VST3 hosting does not hear whether a plug-in took a state.
    expectForeignAndCorruptStatesChangeNothing (bundleFile, [] (juce::AudioPluginInstance&, const juce::String&) {});
}

TEST (HostedPlugin, ForeignAndCorruptStatesChangeNothingInTheClapAndAreRefused)
{
    // The cast is to a reference, so an instance of another type throws and fails the test instead
    // of skipping the check.
    expectForeignAndCorruptStatesChangeNothing (clapFile, [] (juce::AudioPluginInstance& plugin, const juce::String& what) {
        EXPECT_FALSE (dynamic_cast<halvek::host::clap::ClapPluginInstance&> (plugin).lastStateAccepted()) << what;
    });
}

TEST (HostedPlugin, TypedValuesAreReadOrRefused)
{
    // Normalised values run from 0 to 1, so -1 cannot be mistaken for a real result. It is copied
    // into the table unchanged, which makes the exact comparison below valid.
    constexpr float refused = -1.0f;
    // Expected values are normalised: "in" spans -24 to 24, so -6 becomes (-6 + 24) / 48 = 0.375
    // and +6 becomes 0.625. Spaces and either case of the dB unit are accepted, but a wrong unit
    // is refused, as are hex, nan and out-of-range numbers. A huge exponent is refused, while a
    // tiny one counts as 0.
    const std::pair<const char*, float> cases[] = {
        { "air=0.5", 0.5f },                 { "Glisk=0.25", 0.25f },            { "air= 1 ", 1.0f },
        { "in=-6", 0.375f },                 { "in=-6dB", 0.375f },              { "Input (dB)=+6 db", 0.625f },
        { "out=-2.4e1", 0.0f },              { "limiter_threshold=-30", 0.0f },  { "limiter_release=1000", 1.0f },
        { "limiter_enabled=ON", 1.0f },      { "limiter_enabled=off", 0.0f },    { "Limiter Enabled=1", 1.0f },
        { "glisk_enabled=0", 0.0f },
        { "air=bogus", refused },            { "air=", refused },                { "air=1.5", refused },
        { "air=-0.1", refused },             { "air=0x10", refused },            { "air=nan", refused },
        { "in=30", refused },                { "in=-6 ms", refused },            { "limiter_release=0", refused },
        { "limiter_enabled=maybe", refused }, { "limiter_enabled=2", refused },  { "limiter_enabled=0.5", refused },
        { "nosuch=1", refused },             { "air", refused },                 { "in=1e99999999999", refused },
        { "air=3e-99999999999", 0.0f },
    };

    const auto plugin = load (bundleNamed ("Halvek Vantry Tamsel Master"));
    ASSERT_NE (plugin, nullptr);

    for (const auto& [setting, expected] : cases)
    {
        SCOPED_TRACE (setting);

        // Away from 0 and 1, where a text misread as 0 or clamped would land.
        for (auto* parameter : ownParameters (*plugin))
            parameter->setValueNotifyingHost (0.6f);
        // Read back after the reset, so each case starts from the same values whatever the
        // previous one did.
        const auto before = valuesOf (*plugin);

        juce::String problem;
        auto* parameter = halvek::host::applySetting (*plugin, setting, problem);

        if (expected == refused)
        {
            EXPECT_EQ (parameter, nullptr);
            // The message must name what the user typed before the equals sign. For "air", which
            // has none, upToFirstOccurrenceOf() returns the whole text.
            EXPECT_TRUE (problem.contains (juce::String (setting).upToFirstOccurrenceOf ("=", false, false))) << problem;
            EXPECT_EQ (valuesOf (*plugin), before);
            continue;
        }

        ASSERT_NE (parameter, nullptr) << problem;
        EXPECT_NEAR (parameter->getValue(), expected, 1e-4f);
    }
}

TEST (HostedPlugin, GliskBrightensTheTopEnd)
{
    // Returns output level over input level for one sine, so 1.0 means unchanged. Each call loads
    // a new plug-in, which keeps one measurement's filter state out of the next.
    const auto levelAt = [] (const char* air, double frequency) {
        const auto plugin = load (bundleNamed ("Halvek Vantry Glisk"));
        halvek::host::setParameterFromText (*halvek::host::findParameter (*plugin, "air"), air);
        PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), 48000.0, 512);

        // Half a second at 48 kHz. Only the second half is measured, after the start-up and
        // latency have passed. Those 12000 samples hold whole cycles of both tones, 2000 at 8 kHz
        // and 25 at 100 Hz, so a delay does not alter the RMS.
        juce::AudioBuffer<float> sine (2, 24000);
        for (int i = 0; i < sine.getNumSamples(); ++i)
            for (int c = 0; c < 2; ++c)
                sine.setSample (c, i, 0.1f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * i / 48000.0)));
        const auto out = halvek::host::renderThrough (*plugin, sine, 512);
        return out.getRMSLevel (0, 12000, 12000) / sine.getRMSLevel (0, 12000, 12000);
    };

    // With "air" at 0 the tone must pass unchanged. At 1 the 8 kHz tone must rise by more than 3.5
    // dB, while 100 Hz is expected to drop slightly, by about 0.7 dB.
    EXPECT_NEAR (levelAt ("0", 8000.0), 1.0f, 0.01f);
    EXPECT_GT (levelAt ("1", 8000.0), 1.5f);
    EXPECT_NEAR (levelAt ("1", 100.0), 0.92f, 0.01f);
}

TEST (HostedPlugin, TamselMasterNeverExceedsTheCeiling)
{
    const auto plugin = load (bundleNamed ("Halvek Vantry Tamsel Master"));
    // Naming std::pair on the first entry gives the list its element type, and the other entries
    // convert to it. An input gain of 18 dB is a factor of about 8, which gives the limiter real
    // work to do.
    for (const auto& [id, value] : { std::pair { "in", "18" }, { "limiter_enabled", "1" }, { "air", "0.7" }, { "punch", "0.8" } })
        ASSERT_TRUE (halvek::host::setParameterFromText (*halvek::host::findParameter (*plugin, id), value)) << id;
    // The block size here is the same 256 that the render below uses.
    ASSERT_TRUE (PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), 48000.0, 256));

    const auto out = halvek::host::renderThrough (*plugin, halvek::host::makeDemoProgramme (48000.0, 4.0), 256);
    // getMagnitude() without a channel takes the peak over all channels, so neither side may pass
    // full scale.
    EXPECT_LE (out.getMagnitude (0, out.getNumSamples()), 1.0f);
    EXPECT_GT (out.getMagnitude (0, out.getNumSamples()), 0.9f) << "and the limiter does not just mute";
}

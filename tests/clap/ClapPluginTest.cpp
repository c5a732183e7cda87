// Our CLAP modules as a host opens them: the built files, through their entry.

#include "BundleTable.h"
#include "AudioPortsConfig.h"
#include "ClapModules.h"
#include "CorvaneFinish.h"
#include "ParameterIds.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace halvek::test
{
namespace
{
    // A module's file and a host running the plug-in from it. The order of the members matters:
    // the file is opened before the host needs its entry, and the host is destroyed first, while
    // the library holding the plug-in's code is still loaded.
    struct OpenModule
    {
        explicit OpenModule (const ClapModule& module) : file (clapFile (module)), host (entryOf (file)) {}

        static const clap_plugin_entry_t& entryOf (const ClapFile& file)
        {
            // The entry is null when the library did not open or has no such symbol. Throwing here
            // stops the host from being built on a null reference, and the message names the file.
            if (file.entry() == nullptr)
                throw std::runtime_error ("no clap_entry in " + file.path().toStdString());
            return *file.entry();
        }

        ClapFile file;
        ClapTestHost host;
    };

    std::vector<std::string> featuresOf (const clap_plugin_descriptor_t& descriptor)
    {
        std::vector<std::string> features;
        // The list ends with a null pointer instead of carrying a count; a descriptor with no list
        // at all gives an empty result.
        for (auto** feature = descriptor.features; feature != nullptr && *feature != nullptr; ++feature)
            features.emplace_back (*feature);
        return features;
    }

    clap_param_info_t infoAt (const ClapTestHost& host, uint32_t index)
    {
        // Zeroed first, so a refused call returns an empty record along with the failed
        // expectation. ASSERT_TRUE cannot be used here, since it needs a function returning void.
        clap_param_info_t info {};
        EXPECT_TRUE (host.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->get_info (&host.plugin(), index, &info));
        return info;
    }

    std::string textOf (const ClapTestHost& host, clap_id id, double value)
    {
        // Starts as an empty string, so a refused conversion still returns terminated text.
        char text[256] {};
        EXPECT_TRUE (host.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->value_to_text (&host.plugin(), id, value, text, sizeof (text)));
        return text;
    }

    // White noise from -0.5 up to, but not including, 0.5. The fixed seed gives the same samples
    // on every run, so two processors can be fed identical input.
    juce::AudioBuffer<float> noise (int channels, int samples, int seed)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        juce::Random random (seed);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
        return buffer;
    }

    // Compares bit for bit, with no tolerance: 0.0 and -0.0 count as different, and a NaN equals
    // another with the same bits. Differing shapes are unequal before any sample is read.
    bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;
        for (int c = 0; c < a.getNumChannels(); ++c)
            if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * static_cast<size_t> (a.getNumSamples())) != 0)
                return false;
        return true;
    }

    /** Every parameter of the module at a value of its own, away from its default, sent as a host sends them. */
    std::vector<ParameterEvent> awayFromDefaults (const ClapTestHost& host)
    {
        std::vector<ParameterEvent> events;
        const auto ids = host.parameterIds();
        // The bypass is the last id in the list. Writing the bound as i + 1 also keeps an empty
        // list from wrapping below zero.
        for (size_t i = 0; i + 1 < ids.size(); ++i) // the bypass stays off
            events.push_back ({ 0, ids[i], host.valueOf (ids[i]) > 0.5 ? 0.0 : 0.613 + 0.01 * static_cast<double> (i) });
        return events;
    }

    // Sets parameters through the plug-in's flush call, which CLAP allows while the plug-in is
    // inactive, so a state test needs neither activation nor audio.
    void applyWithoutProcessing (const ClapTestHost& host, const std::vector<ParameterEvent>& events)
    {
        std::vector<clap_event_param_value_t> values;
        for (const auto& e : events)
        {
            clap_event_param_value_t value {};
            value.header = { sizeof (value), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            value.param_id = e.id;
            value.value = e.value;
            values.push_back (value);
        }
        // The list's context points at the vector itself. All events are in place before the
        // flush, so the header pointers handed out stay valid throughout the call.
        const clap_input_events_t in { &values,
                                       [] (const clap_input_events_t* l) { return static_cast<uint32_t> (static_cast<std::vector<clap_event_param_value_t>*> (l->ctx)->size()); },
                                       [] (const clap_input_events_t* l, uint32_t i) -> const clap_event_header_t* {
                                           return &(*static_cast<std::vector<clap_event_param_value_t>*> (l->ctx))[i].header;
                                       } };
        host.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->flush (&host.plugin(), &in, nullptr);
    }

    /** The component state a VST3 host keeps of the module's VST3 bundle, with the values set. */
    juce::MemoryBlock vst3ComponentState (const ClapModule& module, const std::vector<double>& values)
    {
        juce::String problem;
        auto plugin = host::PluginLoader::load (bundleFile (bundleNamed (module.name)), 48000.0, 512, problem);
        // A bundle that fails to load is reported here and gives an empty block, which then also
        // fails the caller's comparison with a state known not to be empty.
        EXPECT_NE (plugin, nullptr) << problem;
        if (plugin == nullptr)
            return {};

        const auto parameters = plugin->getParameters();
        // Values are matched to parameters by position, not by id, so they must come in the order
        // the bundle lists its parameters. The second bound keeps a longer list of values from
        // reading past the parameters.
        for (size_t i = 0; i < values.size() && static_cast<int> (i) < parameters.size(); ++i)
            parameters[static_cast<int> (i)]->setValue (static_cast<float> (values[i]));

        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        // JUCE's VST3 host wraps the plug-in's state in XML of its own, with the component's bytes
        // in base64 under IComponent. Only those bytes can be compared with a CLAP state, so they
        // are unwrapped here.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
        juce::MemoryBlock component;
        if (xml != nullptr && xml->getChildByName ("IComponent") != nullptr)
            component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());
        return component;
    }
} // namespace

TEST (ClapEntry, DescribesEveryModuleAsItsOtherFormatsDo)
{
    for (const auto& module : clapModules())
    {
        SCOPED_TRACE (module.name);
        OpenModule open (module);
        const auto& d = open.host.descriptor();
        EXPECT_STREQ (d.id, module.id);
        EXPECT_STREQ (d.name, module.name);
        EXPECT_STREQ (d.vendor, "Halvek");
        EXPECT_STREQ (d.version, "1.0");
        EXPECT_TRUE (clap_version_is_compatible (d.clap_version));

        const auto features = featuresOf (d);
        for (const char* wanted : { "audio-effect", "mastering", "stereo", "mono" })
            EXPECT_NE (std::find (features.begin(), features.end(), wanted), features.end()) << wanted;
        // The limiter feature must be present for the module with the negative variant and absent
        // from the others, so the check runs both ways.
        const bool limiter = std::find (features.begin(), features.end(), "limiter") != features.end();
        EXPECT_EQ (limiter, module.variant < 0);
    }
}

TEST (ClapParameters, EveryParameterHasItsFixedIdRangeFlagsAndText)
{
    for (const auto& module : clapModules())
    {
        SCOPED_TRACE (module.name);
        OpenModule open (module);
        const auto& host = open.host;
        const auto& names = bundleNamed (module.name).parameterNames;
        const auto* params = host.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
        ASSERT_NE (params, nullptr);
        // One more than the table of names, for the bypass, which follows the named parameters.
        // Asserted, because the loops below index by this layout.
        ASSERT_EQ (params->count (&host.plugin()), names.size() + 1);

        // The same processor built straight into the test. Defaults and texts are compared with
        // what it gives, not with numbers copied into the test.
        CorvaneFinish reference (module.variant);

        for (uint32_t i = 0; i < names.size(); ++i)
        {
            const auto info = infoAt (host, i);
            const auto& expected = expectedParameter (names[i]);
            SCOPED_TRACE (expected.id);
            EXPECT_STREQ (info.name, names[i]);
            EXPECT_EQ (info.id, clap::clapIdOf (expected.id));
            // The comparison with 0 turns the masked bit into a bool: the stepped flag must be set
            // exactly when the table calls the parameter a switch.
            EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, expected.isSwitch);
            EXPECT_NE (info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
            EXPECT_EQ (info.flags & CLAP_PARAM_IS_BYPASS, 0u);

            auto& own = *reference.getParameterState().getParameter (expected.id);
            // JUCE gives the default on its 0 to 1 scale, so this also requires the CLAP values to
            // use that scale. Widening a float to a double is exact, which is why no tolerance is
            // needed.
            EXPECT_EQ (info.default_value, static_cast<double> (own.getDefaultValue()));
            EXPECT_EQ (host.valueOf (info.id), static_cast<double> (own.getDefaultValue()));

            for (double value : { 0.0, 0.25, 0.5, 0.731, 1.0 })
            {
                const auto text = textOf (host, info.id, value);
                EXPECT_EQ (text, own.getText (static_cast<float> (value), 1024).toStdString());

                // Starts outside the 0 to 1 range, so a conversion that claims success without
                // writing a result does not pass for a real value.
                double parsed = -1.0;
                ASSERT_TRUE (params->text_to_value (&host.plugin(), info.id, text.c_str(), &parsed)) << text;
                // The round trip is judged by the text, not by the number. Text may be rounded, so
                // 0.731 need not come back as exactly 0.731, but what does come back must read the
                // same.
                EXPECT_EQ (textOf (host, info.id, parsed), text);
            }
        }

        // Its index is the number of names, one past the last index used in the loop above.
        const auto bypass = infoAt (host, static_cast<uint32_t> (names.size()));
        EXPECT_EQ (bypass.id, clap::clapIdOf ("bypass"));
        EXPECT_NE (bypass.flags & CLAP_PARAM_IS_BYPASS, 0u);
        EXPECT_NE (bypass.flags & CLAP_PARAM_IS_STEPPED, 0u);
    }
}

TEST (ClapParameters, IdsAreUniqueAndTheTableCoversEveryParameter)
{
    std::set<uint32_t> ids;
    for (const auto& record : clap::parameterIds)
    {
        // Zero is ruled out because the check further down takes an id of zero as a sign that a
        // parameter has none.
        EXPECT_NE (record.clapId, 0u) << record.parameterId;
        // insert reports false in second when the id was already there, so two parameters sharing
        // an id fail at the later one.
        EXPECT_TRUE (ids.insert (record.clapId).second) << record.parameterId;
    }

    // These are the variants of the modules in clapModules. A variant added there must be added
    // here too, or its parameters go unchecked.
    for (int variant : { -1, 0, 1, 2, 3, 4 })
    {
        CorvaneFinish processor (variant);
        // The cast is to a reference, so a parameter that is not a RangedAudioParameter throws and
        // fails the test instead of being skipped.
        for (auto* parameter : processor.getParameters())
            EXPECT_NE (clap::clapIdOf (dynamic_cast<juce::RangedAudioParameter&> (*parameter).getParameterID().toRawUTF8()), 0u);
    }
}

TEST (ClapProcess, AParameterEventTakesEffectAtItsSample)
{
    // Glisk turned fully up at sample 200 of a 512-sample block.
    const auto& module = clapModuleNamed ("Halvek Vantry Glisk");
    constexpr int blockSize = 512;
    constexpr int eventTime = 200;
    const auto input = noise (2, blockSize, 7);

    OpenModule open (module);
    ASSERT_TRUE (open.host.activate (48000.0, blockSize));
    auto viaClap = input;
    ASSERT_EQ (open.host.process (viaClap, { { eventTime, clap::clapIdOf ("air"), 1.0 } }), CLAP_PROCESS_CONTINUE);

    // Renders the same input with a processor of its own, cutting the block by hand at the given
    // sample and changing the parameter between the two parts.
    const auto direct = [&] (int changeAt)
    {
        CorvaneFinish processor (module.variant);
        processor.prepareToPlay (48000.0, blockSize);
        auto buffer = input;
        juce::MidiBuffer midi;
        // Both buffers are views into the same samples and own none, so the results land in the
        // buffer that is returned. With a cut at 200, the first covers samples 0 to 199 and the
        // second the 312 from 200 to 511.
        juce::AudioBuffer<float> before (buffer.getArrayOfWritePointers(), 2, 0, changeAt);
        juce::AudioBuffer<float> after (buffer.getArrayOfWritePointers(), 2, changeAt, blockSize - changeAt);
        // A cut at 0 leaves the first part empty, so it is skipped and the new value holds for the
        // whole block.
        if (changeAt > 0)
            processor.processBlock (before, midi);
        processor.getParameterState().getParameter ("air")->setValueNotifyingHost (1.0f);
        processor.processBlock (after, midi);
        return buffer;
    };

    // Equal bit for bit, so the plug-in must cut at exactly sample 200 and not at some nearby one.
    EXPECT_TRUE (sameSamples (viaClap, direct (eventTime)));
    // Taken at the block's start instead, the sound differs: cutting the block is what makes the event land.
    EXPECT_FALSE (sameSamples (viaClap, direct (0)));
}

TEST (ClapProcess, TheHostBypassPassesTheInputDelayedByTheLatency)
{
    const auto& module = clapModuleNamed ("Halvek Vantry Tamsel Master");
    OpenModule open (module);
    ASSERT_TRUE (open.host.activate (48000.0, 1024));
    const auto latency = static_cast<int> (open.host.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY)->get (&open.host.plugin()));
    // With no latency the test would not show that the bypassed signal is delayed.
    ASSERT_GT (latency, 0);

    const auto input = noise (2, 1024, 3);
    auto output = input;
    // A second parameter goes to its maximum in the same block, yet with the bypass on the output
    // must still be nothing but the delayed input.
    open.host.process (output, { { 0, clap::clapIdOf ("bypass"), 1.0 }, { 0, clap::clapIdOf ("in"), 1.0 } });

    for (int c = 0; c < 2; ++c)
        for (int i = latency; i < 1024; ++i)
            ASSERT_EQ (output.getSample (c, i), input.getSample (c, i - latency)) << c << " " << i;
}

TEST (ClapAudioPorts, StereoUntilTheHostPicksMonoWhichThenSoundsAsTheMonoProcessor)
{
    const auto& module = clapModuleNamed ("Halvek Vantry Density");
    OpenModule open (module);
    const auto& plugin = open.host.plugin();
    const auto* ports = open.host.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    const auto* configs = open.host.extension<clap_plugin_audio_ports_config_t> (CLAP_EXT_AUDIO_PORTS_CONFIG);
    ASSERT_NE (ports, nullptr);
    ASSERT_NE (configs, nullptr);

    // Checks that a direction has one port, flagged as main, and returns its channel count and
    // type. It asks the plug-in anew each time, so it can be called before and after a layout is
    // picked.
    const auto mainChannels = [&] (bool isInput) {
        clap_audio_port_info_t info {};
        EXPECT_EQ (ports->count (&plugin, isInput), 1u);
        EXPECT_TRUE (ports->get (&plugin, 0, isInput, &info));
        EXPECT_NE (info.flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);
        return std::make_pair (info.channel_count, std::string (info.port_type));
    };
    EXPECT_EQ (mainChannels (true), std::make_pair (2u, std::string (CLAP_PORT_STEREO)));
    ASSERT_EQ (configs->count (&plugin), 2u);

    clap_audio_ports_config_t mono {};
    ASSERT_TRUE (configs->get (&plugin, 1, &mono));
    EXPECT_EQ (mono.main_output_channel_count, 1u);
    // Selection goes by the id the configuration reports, not by its index in the list. It has to
    // come before the activation below.
    ASSERT_TRUE (configs->select (&plugin, mono.id));
    EXPECT_EQ (mainChannels (true), std::make_pair (1u, std::string (CLAP_PORT_MONO)));
    EXPECT_EQ (mainChannels (false), std::make_pair (1u, std::string (CLAP_PORT_MONO)));

    ASSERT_TRUE (open.host.activate (44100.0, 256));
    // The plug-in is active from here on. The refused call must also leave the mono layout in
    // place, as the one-channel block that follows relies on it.
    EXPECT_FALSE (configs->select (&plugin, 0)) << "a layout changes only while inactive";
    const auto input = noise (1, 256, 11);
    auto viaClap = input;
    open.host.process (viaClap, { { 0, clap::clapIdOf ("ignite"), 0.8 } });

    CorvaneFinish processor (module.variant);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    // The layout is set before prepareToPlay, so the processor prepares for one channel, at the
    // same rate and block size the plug-in was activated with.
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (44100.0, 256);
    processor.getParameterState().getParameter ("ignite")->setValueNotifyingHost (0.8f);
    auto direct = input;
    juce::MidiBuffer midi;
    processor.processBlock (direct, midi);
    EXPECT_TRUE (sameSamples (viaClap, direct));
}

TEST (ClapState, TheSameBytesAsTheVst3AndEachLoadsTheOther)
{
    for (const auto& module : clapModules())
    {
        SCOPED_TRACE (module.name);
        OpenModule open (module);
        // The order matters: the parameters are moved first, then read and saved, so the values
        // handed to the VST3 below belong to the state saved here.
        applyWithoutProcessing (open.host, awayFromDefaults (open.host));
        const auto values = open.host.allValues();
        const auto clapState = open.host.saveState();
        // Two empty blocks would compare equal, so a state that was never saved must stop the test
        // here.
        ASSERT_GT (clapState.getSize(), 0u);

        const auto vst3State = vst3ComponentState (module, values);
        EXPECT_EQ (clapState, vst3State);

        // A new instance still has its defaults, which the values in the state differ from except
        // for the bypass. Equal values afterwards can therefore only come from loading.
        OpenModule fresh (module);
        EXPECT_TRUE (fresh.host.loadState (vst3State));
        EXPECT_EQ (fresh.host.allValues(), values);
        // The host must be told once that the values changed, not once for each parameter.
        EXPECT_EQ (fresh.host.parameterRescans, 1);
    }
}

TEST (ClapState, CorruptOrForeignStateIsRefusedWithEveryParameterUnchanged)
{
    OpenModule glisk (clapModuleNamed ("Halvek Vantry Glisk"));
    const auto gliskState = glisk.host.saveState();

    OpenModule body (clapModuleNamed ("Halvek Vantry Body"));
    // Moved away from the defaults first, so a failed load that resets the parameters shows up as
    // a change.
    applyWithoutProcessing (body.host, awayFromDefaults (body.host));
    const auto good = body.host.saveState();
    const auto before = body.host.allValues();

    juce::MemoryBlock garbage (good.getSize());
    // As long as the good state and with a fixed seed, so the length alone cannot give it away and
    // each run sees the same bytes.
    juce::Random (5).fillBitsRandomly (garbage.getData(), garbage.getSize());
    auto badSize = good;
    badSize[badSize.getSize() - 20] = 0x7f; // the private data's length, far beyond the state
    auto flipped = good;
    // An exclusive or with a value other than zero changes the byte whatever it held, so this copy
    // is sure to differ from the good state.
    flipped[1] = static_cast<char> (flipped[1] ^ 0x55);

    const struct
    {
        const char* what;
        juce::MemoryBlock state;
    } cases[] {
        { "empty", {} },
        { "garbage", garbage },
        { "truncated", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "another module's", gliskState },
        { "a wrong private data size", badSize },
        { "a damaged header", flipped },
    };

    // The cases run on one instance in turn, and the values are checked after each, so a change is
    // pinned to the case that made it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (body.host.loadState (c.state));
        EXPECT_EQ (body.host.allValues(), before);
        EXPECT_EQ (body.host.parameterRescans, 0);
    }
}

TEST (ClapLatency, ReportedOnceActiveAndAnnouncedWhenTheRateChangesIt)
{
    OpenModule open (clapModuleNamed ("Halvek Vantry Tamsel Master"));
    const auto* latency = open.host.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);

    // Counts up only when the reported latency differs from the one before, starting from 0.
    // Latencies of 40, 40 and 80 would call for 1, 1 and 2 notices in total.
    int expectedNotices = 0;
    uint32_t last = 0;
    // The repeated 44100 checks that activating again with the same latency announces nothing;
    // returning to it at the end checks that the plug-in compares with its last latency, not its
    // first.
    for (double rate : { 44100.0, 44100.0, 96000.0, 22050.0, 44100.0 })
    {
        SCOPED_TRACE (rate);
        ASSERT_TRUE (open.host.activate (rate, 256));
        const auto now = latency->get (&open.host.plugin());

        CorvaneFinish reference (-1);
        reference.prepareToPlay (rate, 256);
        EXPECT_EQ (static_cast<int> (now), reference.getLatencySamples());

        expectedNotices += now != last ? 1 : 0;
        last = now;
        EXPECT_EQ (open.host.latencyChanges, expectedNotices);
        // CLAP allows activation only while inactive, so each pass has to end here before the next
        // rate.
        open.host.deactivate();
    }
}

TEST (ClapThreads, CallsThatBelongToTheMainThreadAreRefusedElsewhere)
{
    OpenModule open (clapModuleNamed ("Halvek Vantry Glisk"));
    // Saved on the main thread from this same instance, so the load below can be refused only for
    // the thread it comes from.
    const auto state = open.host.saveState();
    ASSERT_GT (state.getSize(), 0u);

    // All start as true, so the expectations hold only if the thread ran and each call was really
    // refused.
    bool saved = true, loaded = true, activated = true;
    std::thread elsewhere ([&] {
        saved = open.host.saveState().getSize() > 0;
        loaded = open.host.loadState (state);
        // Calls the plug-in directly. The host's own activate also starts processing, and a false
        // from it would not tell which of the two calls was refused.
        activated = open.host.plugin().activate (&open.host.plugin(), 48000.0, 1, 512);
    });
    // Joined before the results are read, which makes the thread's writes to them visible here.
    elsewhere.join();

    EXPECT_FALSE (saved);
    EXPECT_FALSE (loaded);
    EXPECT_FALSE (activated);
}
} // namespace halvek::test

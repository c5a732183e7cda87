// Every LV2 bundle played through JUCE's LV2 hosting (lilv underneath), as JUCE-based hosts load it, against the
// same module's VST3 bundle: the same parameters, the same sound, the same editor.

#include "BundleTable.h"
#include "HostedInstance.h"
#include "host/DemoProgramme.h"
#include "host/OfflineRender.h"
#include "host/OwnedEditor.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/WindowCapture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using namespace halvek::test;
using halvek::host::PluginLoader;

// Loading, preparing and rendering share this rate and the block size below, so a difference
// between the two formats cannot come from how they were run.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The call inside needs its full qualification: a bare loadLv2 would find only this one-argument
// function, which hides the one the using-directive brings in. A failed load is recorded without
// ending the test and null is returned, so each caller must check the pointer itself.
std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const BuiltBundle& bundle)
{
    juce::String error;
    auto plugin = halvek::test::loadLv2 (bundle, sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << bundle.pluginName << ": " << error;
    return plugin;
}

// Same contract as loadLv2 above: null after a recorded failure, so callers assert before they use
// it.
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const BuiltBundle& bundle)
{
    juce::String error;
    auto plugin = PluginLoader::load (bundleFile (bundle), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << bundle.pluginName << ": " << error;
    return plugin;
}

/** As a host that does not compensate latency plays it (lilv's lv2apply, for one): the output as it comes, over the
    input and a tail of silence. */
juce::AudioBuffer<float> renderUncompensated (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                              int tail)
{
    // The buffer's constructor leaves its samples uninitialised. Clearing it is what makes the
    // tail silent, as the copy below fills just the input's length.
    juce::AudioBuffer<float> work (input.getNumChannels(), input.getNumSamples() + tail);
    work.clear();
    for (int c = 0; c < input.getNumChannels(); ++c)
        work.copyFrom (c, 0, input, c, 0, input.getNumSamples());

    juce::MidiBuffer midi;
    // Whole blocks, then whatever is left: 1000 samples give one block at 0 with 512 samples and
    // one at 512 with 488, so the plug-in never gets more than it was prepared for.
    for (int start = 0; start < work.getNumSamples(); start += blockSize)
    {
        // This buffer refers to the memory of work at the offset start and owns no samples, so
        // processBlock writes its output straight into the result.
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), work.getNumChannels(), start,
                                        juce::jmin (blockSize, work.getNumSamples() - start));
        plugin.processBlock (block, midi);
    }
    return work;
}

// Runs the message loop for the given time, so that windows can be created, sized and torn down.
// Call it on the message thread.
void pump (int milliseconds)
{
    halvek::host::keepGoingOnWindowSystemErrors();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace

TEST (Lv2Hosting, EachModuleShowsItsIdentityAndParametersWithOurNamesAndRanges)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto plugin = loadLv2 (bundle);
        ASSERT_NE (plugin, nullptr);

        const auto description = plugin->getPluginDescription();
        EXPECT_EQ (description.name, bundle.pluginName);
        EXPECT_EQ (description.manufacturerName, "Halvek");
        EXPECT_EQ (description.pluginFormatName, "LV2");
        EXPECT_FALSE (description.isInstrument);
        EXPECT_EQ (description.numInputChannels, 2);
        EXPECT_EQ (description.numOutputChannels, 2);
        EXPECT_TRUE (plugin->hasEditor());

        // LV2 gives parameters no order; lilv lists them by URI.
        juce::StringArray names, expectedNames (bundle.parameterNames.data(), static_cast<int> (bundle.parameterNames.size()));
        for (auto* parameter : ownParameters (*plugin))
            names.add (parameter->getName (64));
        names.sort (false);
        expectedNames.sort (false);
        // Fatal, because the loop below looks up each expected entry by name. Comparing the sorted
        // lists also catches a missing or a doubled parameter.
        ASSERT_EQ (names, expectedNames);

        for (auto* each : ownParameters (*plugin))
        {
            const auto& parameter = *each;
            const auto& expected = expectedParameter (parameter.getName (64));
            SCOPED_TRACE (expected.id);

            // An LV2 host reads a switch from its two labelled points, a number from its plain range.
            if (expected.isSwitch)
            {
                EXPECT_TRUE (halvek::host::isSwitch (parameter));
                EXPECT_EQ (parameter.getText (0.0f, 16), "Off");
                EXPECT_EQ (parameter.getText (1.0f, 16), "On");
                EXPECT_EQ (parameter.getDefaultValue(), static_cast<float> (expected.defaultValue));
                // The checks below read numbers out of the text, which "Off" and "On" do not hold.
                continue;
            }

            EXPECT_FALSE (parameter.isDiscrete());
            // getText takes the normalised position, so 0 and 1 give the two ends of the range.
            // getDoubleValue reads the leading number and ignores a unit after it: "-12.0 dB"
            // gives -12.
            EXPECT_NEAR (parameter.getText (0.0f, 32).getDoubleValue(), expected.low, 1e-6);
            EXPECT_NEAR (parameter.getText (1.0f, 32).getDoubleValue(), expected.high, 1e-6);
            // Looser than the ends, which are exactly 0 and 1: the default passes through a
            // rounded normalised float before it becomes text.
            EXPECT_NEAR (parameter.getText (parameter.getDefaultValue(), 32).getDoubleValue(), expected.defaultValue, 1e-4);
        }
    }
}

// Both formats get the same settings and programme. The VST3 render is taken as aligned with the
// input, the LV2 one comes out late by its latency, and the comparison shifts by that amount.
TEST (Lv2Hosting, TheDemoSoundsAsThroughTheVst3WithTheSameSettings)
{
    struct Case
    {
        const char* pluginName;
        std::vector<const char*> settings;
    };

    const Case cases[] = {
        { "Halvek Vantry Glisk", { "Glisk=0.6" } },
        { "Halvek Vantry Body", { "Body=0.7" } },
        { "Halvek Vantry Tape", { "Tape=0.7" } },
        { "Halvek Vantry Attack", { "Attack=0.7" } },
        { "Halvek Vantry Density", { "Density=0.7" } },
        { "Halvek Vantry Tamsel Master",
          { "Input (dB)=12", "Body=0.4", "Density=0.3", "Tape=0.5", "Glisk=0.6", "Attack=0.5", "Output (dB)=-1",
            "Limiter Enabled=on", "Limiter Threshold=-6", "Limiter Release=50" } },
    };

    const auto programme = halvek::host::makeDemoProgramme (sampleRate, 4.0);
    constexpr int tail = 4 * blockSize;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pluginName);
        const auto& bundle = bundleNamed (c.pluginName);
        const auto vst3 = loadVst3 (bundle);
        const auto lv2 = loadLv2 (bundle);
        ASSERT_TRUE (vst3 != nullptr && lv2 != nullptr);

        for (auto* plugin : { vst3.get(), lv2.get() })
        {
            ASSERT_TRUE (PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), sampleRate, blockSize));
            for (const auto* setting : c.settings)
            {
                juce::String problem;
                // Fatal, since a setting that one format did not take would show up later as a
                // difference in sound with no cause named.
                ASSERT_NE (halvek::host::applySetting (*plugin, setting, problem), nullptr)
                    << plugin->getPluginDescription().pluginFormatName << " " << setting << ": " << problem;
            }
        }
        PluginLoader::settleMessages();

        const auto reference = halvek::host::renderThrough (*vst3, programme, blockSize);
        const auto played = renderUncompensated (*lv2, programme, tail);

        // The latency port, read after the run, is what an LV2 host delays the other tracks by.
        const int latency = lv2->getLatencySamples();
        EXPECT_EQ (latency, vst3->getLatencySamples());
        // The LV2 render is the programme plus 2048 samples of tail, so a latency from 0 to 2047
        // keeps i + latency inside it in the loop below.
        ASSERT_TRUE (juce::isPositiveAndBelow (latency, tail));

        // largest is the worst disagreement between the formats; change is how far the VST3 output
        // departs from the dry programme.
        float largest = 0.0f, change = 0.0f;
        for (int ch = 0; ch < reference.getNumChannels(); ++ch)
            for (int i = 0; i < reference.getNumSamples(); ++i)
            {
                const float expected = reference.getSample (ch, i);
                // With a latency of 64, for example, sample 64 of the LV2 output is held against
                // sample 0 of the reference.
                largest = juce::jmax (largest, std::abs (played.getSample (ch, i + latency) - expected));
                change = juce::jmax (change, std::abs (expected - programme.getSample (ch, i)));
            }

        // The floor of -400 replaces JUCE's default of -100 dB, which would hide values around the
        // -120 dB limit checked below.
        std::cout << c.pluginName << ": LV2 latency port " << latency << " samples; largest LV2-VST3 difference "
                  << juce::Decibels::gainToDecibels (largest, -400.0f) << " dBFS\n";
        // At least 0.01, ten thousand times the difference allowed below, so two plug-ins that
        // both pass the sound through unchanged cannot count as a match.
        EXPECT_GT (change, 0.01f) << "the settings must change the sound, or the comparison shows nothing";
        EXPECT_LT (largest, 1e-6f) << "below -120 dBFS";
    }
}

// One instance saves and a second, still at its defaults, restores. Comparing whole state blocks
// covers everything the state holds, not just the parameters set here.
TEST (Lv2Hosting, StateSavedByAnLv2HostRestoresTheSettings)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto source = loadLv2 (bundle);
        const auto destination = loadLv2 (bundle);
        ASSERT_TRUE (source != nullptr && destination != nullptr);
        // Taken before anything is restored; if the source's state equalled it, a restore that did
        // nothing would pass.
        const auto untouched = stateOf (*destination);

        // Every value away from its default, switches flipped; the host passes them on as it plays.
        juce::Random random (11);
        // A switch with default 1 goes to 0 and the reverse; other parameters land between 0.1 and
        // 0.9, clear of both ends. The fixed seed gives the same values on each run.
        for (auto* parameter : ownParameters (*source))
            parameter->setValueNotifyingHost (halvek::host::isSwitch (*parameter) ? 1.0f - parameter->getDefaultValue()
                                                                                 : 0.1f + 0.8f * random.nextFloat());
        ASSERT_TRUE (PluginLoader::prepare (*source, juce::AudioChannelSet::stereo(), sampleRate, blockSize));
        renderUncompensated (*source, juce::AudioBuffer<float> (2, blockSize), 0);
        PluginLoader::settleMessages();

        const auto saved = stateOf (*source);
        ASSERT_NE (saved, untouched) << "the settings must show in the state";
        destination->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        PluginLoader::settleMessages();
        EXPECT_EQ (stateOf (*destination), saved);
    }
}

TEST (Lv2Hosting, TheEditorOpensAsTheLv2UiAtTheSizeOfTheVst3Editor)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto vst3 = loadVst3 (bundle);
        const auto lv2 = loadLv2 (bundle);
        ASSERT_TRUE (vst3 != nullptr && lv2 != nullptr);

        juce::Rectangle<int> sizes[2];
        int index = 0;
        // The order fixes the indices: sizes[0] is the VST3 editor and sizes[1] the LV2 one.
        for (auto* plugin : { vst3.get(), lv2.get() })
        {
            auto editor = halvek::host::openEditor (*plugin);
            ASSERT_NE (editor, nullptr) << plugin->getPluginDescription().pluginFormatName;
            halvek::host::keepGoingOnWindowSystemErrors();
            // Gives the editor a native window of its own, with no style flags, as there is no
            // host window to hold it.
            editor->addToDesktop (0);
            editor->setVisible (true);
            pump (500);
            // Read after the wait, since an editor may reach its final size through messages.
            sizes[index++] = editor->getLocalBounds();
            // An editor must go before its processor does. The short pump then lets the window's
            // teardown finish before the next editor opens.
            editor.reset();
            pump (50);
        }

        // Without this, two editors that never got a size would compare as equal.
        EXPECT_FALSE (sizes[0].isEmpty());
        EXPECT_EQ (sizes[1], sizes[0]);
    }
}

// The factory presets as hosts find them: the VST3 preset files through JUCE's VST3 hosting, the LV2 presets
// through JUCE's LV2 hosting and lilv's own tool. Each must leave every parameter at the preset table's value.

#include "BundleTable.h"
#include "HostedInstance.h"
#include "ToolRun.h"
#include "host/FactoryPresetAccess.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace halvek::test;
using halvek::FactoryPreset;
using halvek::host::PluginLoader;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The parameter a preset setting names, found by its name as a bundle of any format lists it. */
juce::AudioProcessorParameter* parameterFor (juce::AudioPluginInstance& plugin, const std::string& parameterId)
{
    // Settings carry an id, while a hosted plug-in is searched by parameter name, so the id is
    // first turned into a name through the bundle table. The first name with that id decides the
    // result. An id that no bundle lists gives nullptr.
    for (const auto& bundle : builtBundles())
        for (const auto* name : bundle.parameterNames)
            if (expectedParameter (name).id == parameterId)
                return halvek::host::findParameter (plugin, name);
    return nullptr;
}

/** Every parameter at the preset's plain value, as the parameter's own text reads it. */
void expectAtPreset (juce::AudioPluginInstance& plugin, const FactoryPreset& preset)
{
    for (const auto& setting : preset.settings)
    {
        auto* parameter = parameterFor (plugin, setting.parameterId);
        // This ASSERT leaves only the helper: the remaining settings of this preset go unchecked,
        // but the calling test goes on to its next preset.
        ASSERT_NE (parameter, nullptr) << setting.parameterId;
        // A host sees normalised values, while the table holds plain ones. A switch is therefore
        // read as 0 or 1 around the midpoint, and any other parameter through the number at the
        // start of its text, so a text of "-12.5 dB" would compare as -12.5.
        const auto shown = halvek::host::isSwitch (*parameter) ? (parameter->getValue() > 0.5f ? 1.0 : 0.0)
                                                               : parameter->getText (parameter->getValue(), 64).getDoubleValue();
        EXPECT_NEAR (shown, setting.value, 1.0e-3) << preset.name << ": " << setting.parameterId;
    }
}

/** Loads a .vstpreset file as a VST3 host's preset browser does. */
bool loadVstPreset (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& data)
{
    // The plug-in calls back the visit method that matches its format. For anything but a VST3
    // client the override never runs and loaded stays false, so the caller sees a failure. The
    // visitor keeps only a reference to the data, which is enough because it is used before this
    // function returns.
    struct Visitor : juce::ExtensionsVisitor
    {
        explicit Visitor (const juce::MemoryBlock& presetData) : preset (presetData) {}
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (preset); }
        const juce::MemoryBlock& preset;
        bool loaded = false;
    } visitor { data };
    plugin.getExtensions (visitor);
    return visitor.loaded;
}

juce::File vst3PresetFolder (const BuiltBundle& bundle)
{
    return juce::File (HALVEK_VST3_PRESETS_DIR).getChildFile ("Halvek").getChildFile (bundle.pluginName);
}

/** An LV2 plug-in tells its host the values a restored state holds as it runs: play a block and take the news. */
void showRestoredState (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> silence (2, blockSize);
    silence.clear();
    juce::MidiBuffer midi;
    // The block must run before the messages are settled, because running it is what makes the
    // plug-in report its values. Two channels and blockSize match the layout the test prepared.
    plugin.processBlock (silence, midi);
    PluginLoader::settleMessages();
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const BuiltBundle& bundle, juce::LV2PluginFormat& format)
{
    // The folder is scanned first so that the format knows the bundles in it; the plug-in is then
    // looked up by URI instead of by file. Anything other than exactly one match gives nullptr, as
    // does a failed creation.
    format.searchPathsForPlugins (juce::FileSearchPath (HALVEK_LV2_DIR), false, false);
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.lv2Uri);
    juce::String error;
    return types.size() == 1 ? format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error)
                             : nullptr;
}
} // namespace

TEST (FactoryPresets, EveryModuleHasFourToTenPresetsWithDistinctNames)
{
    for (const auto& bundle : builtBundles())
    {
        const auto presets = halvek::factoryPresetsFor (bundle.pluginName);
        std::set<std::string> names;
        for (const auto& preset : presets)
        {
            // The set drops repeats, so five presets with one name used twice would leave four
            // names and fail the size check below. Names must be unique because they serve as the
            // VST3 file names and as the keys for finding LV2 programs.
            names.insert (preset.name);
            EXPECT_EQ (preset.settings.size(), bundle.parameterNames.size()) << preset.name << " sets every parameter";
        }
        EXPECT_EQ (names.size(), presets.size()) << bundle.pluginName;
        EXPECT_GE (presets.size(), 4u) << bundle.pluginName;
        EXPECT_LE (presets.size(), 10u) << bundle.pluginName;
    }
}

TEST (FactoryPresets, EachVst3PresetFileLoadsTheTableSettingIntoAFreshInstance)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto presets = halvek::factoryPresetsFor (bundle.pluginName);
        const auto folder = vst3PresetFolder (bundle);
        // The equal count, together with opening one file for each preset name below, shows that
        // the folder holds exactly the table's presets.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), static_cast<int> (presets.size()))
            << "no stale or missing files in " << folder.getFullPathName();

        for (const auto& preset : presets)
        {
            juce::MemoryBlock data;
            ASSERT_TRUE (folder.getChildFile (preset.name + ".vstpreset").loadFileAsData (data)) << preset.name;

            juce::String error;
            // Each preset gets a new instance, so a parameter that the file fails to set cannot
            // pass on a value left by the preset before it.
            const auto plugin = PluginLoader::load (bundleFile (bundle), sampleRate, blockSize, error);
            ASSERT_NE (plugin, nullptr) << error;
            ASSERT_TRUE (loadVstPreset (*plugin, data)) << preset.name;
            PluginLoader::settleMessages();
            expectAtPreset (*plugin, preset);
        }
    }
}

TEST (FactoryPresets, JuceLv2HostingListsThePresetsByNameAndEachLoadsTheTableSetting)
{
    juce::LV2PluginFormat format;
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto plugin = loadLv2 (bundle, format);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), sampleRate, blockSize));

        juce::StringArray programs;
        // The names are gathered in program order, so a position in this list is also the index
        // that setCurrentProgram takes.
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            programs.add (plugin->getProgramName (i));

        for (const auto& preset : halvek::factoryPresetsFor (bundle.pluginName))
        {
            const auto index = programs.indexOf (preset.name);
            ASSERT_GE (index, 0) << preset.name << " not among " << programs.joinIntoString (", ");
            plugin->setCurrentProgram (index);
            // Selecting the program is not enough to read the values back: a block has to run
            // first, which is why the plug-in was prepared above.
            showRestoredState (*plugin);
            expectAtPreset (*plugin, preset);
        }
    }
}

TEST (FactoryPresets, LilvListsEveryPresetUnderItsPlugin)
{
    ::setenv ("LV2_PATH", HALVEK_LV2_DIR, 1);
    for (const auto& bundle : builtBundles())
    {
        const auto run = runProgram ({ HALVEK_LV2INFO, bundle.lv2Uri }, 10000);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // Only the text after the heading is searched, so a preset name that occurs earlier in the
        // output does not count. If the heading is absent the result is empty and every preset is
        // reported as unlisted.
        const auto presetsPart = run.output.fromFirstOccurrenceOf ("Presets:", false, false);
        for (const auto& preset : halvek::factoryPresetsFor (bundle.pluginName))
            EXPECT_TRUE (presetsPart.contains (preset.name)) << bundle.pluginName << " lists no " << preset.name << "\n"
                                                               << run.output;
    }
}

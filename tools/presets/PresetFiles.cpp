// Build step: writes every factory preset of a built module as its formats keep presets, by loading the
// bundle as a host does, setting the preset and asking the plug-in for its state.

#include "host/FactoryPresetAccess.h"
#include "host/PluginLoader.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace
{
using namespace halvek;
using namespace halvek::host;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A fresh instance at the preset; null after saying why. */
std::unique_ptr<juce::AudioPluginInstance> instanceAt (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& load,
                                                        const FactoryPreset& preset)
{
    // Every call loads anew, so no parameter or state left from one preset can leak into the next
    // one's file.
    auto plugin = load();
    if (plugin == nullptr || ! PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), sampleRate, blockSize))
        return nullptr;

    juce::String problem;
    if (! applyFactoryPreset (*plugin, preset, problem))
    {
        std::cerr << problem << "\n";
        return nullptr;
    }

    // An LV2 host hands parameter values to the plug-in as it runs: one block, and its state holds them.
    juce::AudioBuffer<float> silence (2, blockSize);
    silence.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (silence, midi);
    PluginLoader::settleMessages();
    return plugin;
}

// JUCE calls back the visitor method that fits the plug-in's format. A plug-in that isn't a VST3
// never reaches this override, so the block stays empty, and writeVst3 takes an empty block as a
// failure.
juce::MemoryBlock vstPresetOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { preset = client.getPreset(); }
        juce::MemoryBlock preset;
    } visitor;
    plugin.getExtensions (visitor);
    return visitor.preset;
}

// The result is the exit code of the program. The bundle is described before the folder is
// touched, so a wrong bundle path leaves the presets of an earlier run in place.
int writeVst3 (const juce::File& bundle, const juce::File& folder)
{
    const auto description = PluginLoader::describe (bundle);
    if (description == nullptr)
    {
        std::cerr << "no VST3 plug-in in " << bundle.getFullPathName() << "\n";
        return 1;
    }

    const auto load = [&bundle] {
        juce::String error;
        auto plugin = PluginLoader::load (bundle, sampleRate, blockSize, error);
        if (plugin == nullptr)
            std::cerr << error << "\n";
        return plugin;
    };

    // The whole folder goes, whatever else it holds, so a preset that was renamed or dropped
    // leaves no old file behind. A failure further down leaves the folder with just the presets
    // written until then.
    folder.deleteRecursively();
    if (! folder.createDirectory())
        return 1;

    for (const auto& preset : factoryPresetsFor (description->name.toStdString()))
    {
        const auto plugin = instanceAt (load, preset);
        // A failed load becomes an empty block here, so it ends in the same error branch as a
        // plug-in that gave no preset data.
        const auto data = plugin != nullptr ? vstPresetOf (*plugin) : juce::MemoryBlock();
        const auto file = folder.getChildFile (juce::String::fromUTF8 (preset.name.c_str()) + ".vstpreset");
        if (data.isEmpty() || ! file.replaceWithData (data.getData(), data.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}

/** The plug-in's state as LV2 hosts write it, made a preset of our own: our URI and label, and the prefixes the
    host's text uses but leaves to the document around it. */
juce::String presetTurtle (const juce::String& savedState, const juce::String& pluginUri, const juce::String& presetUri,
                           const juce::String& label)
{
    // Both replacements match literal text, the tab and the space before the semicolon included.
    // Where the text differs, replace changes nothing and reports nothing, so a change in how the
    // host writes its state has to be matched here by hand.
    return "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
           "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           "@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .\n\n"
         + savedState.replace ("<" + pluginUri + "/savedState>", "<" + presetUri + ">")
                     .replace ("\ta pset:Preset ;", "\ta pset:Preset ;\n\trdfs:label \"" + label + "\" ;");
}

// Divides the manifest: what stands before this mark is the plug-in's own, what follows is
// rewritten on each run. With a different text here, a manifest written earlier would keep its old
// preset list and gain a second one.
const juce::String presetsMark = "# Factory presets";

int writeLv2 (const juce::File& bundle, const juce::String& pluginUri)
{
    // Written again from scratch: a manifest from an earlier run keeps the plug-in's own part only.
    const auto manifestFile = bundle.getChildFile ("manifest.ttl");
    // Without the mark, as on a first run, upToFirstOccurrenceOf returns the whole text, so
    // nothing is lost. Trimming the end keeps blank lines from piling up run after run.
    auto manifest = manifestFile.loadFileAsString().upToFirstOccurrenceOf (presetsMark, false, false).trimEnd();
    // The shortened manifest is saved before the presets folder is deleted and the bundle scanned,
    // so the scan meets no entry that points to a deleted file.
    manifestFile.replaceWithText (manifest + "\n");
    const auto folder = bundle.getChildFile ("presets");
    folder.deleteRecursively();
    folder.createDirectory();

    juce::LV2PluginFormat format;
    // LV2 hosts search folders that contain bundles, so the path is the bundle's parent. The
    // plug-in is then picked by its URI, which is how LV2 identifies plug-ins, and not by a file
    // name.
    format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, pluginUri);
    if (types.size() != 1)
    {
        std::cerr << "no LV2 plug-in " << pluginUri << " in " << bundle.getFullPathName() << "\n";
        return 1;
    }

    const auto load = [&] {
        juce::String error;
        auto plugin = format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);
        if (plugin == nullptr)
            std::cerr << "cannot load " << pluginUri << ": " << error << "\n";
        return plugin;
    };

    // From here the preset list grows in memory only. If a preset fails, the early return leaves
    // the manifest on disk without presets, never with half a list.
    manifest << "\n\n" << presetsMark << "\n";

    for (const auto& preset : factoryPresetsFor (types.getFirst()->name.toStdString()))
    {
        const auto plugin = instanceAt (load, preset);
        if (plugin == nullptr)
            return 1;

        const auto name = juce::String::fromUTF8 (preset.name.c_str());
        const auto slug = juce::String (presetSlug (preset.name));
        // This URI names the preset both in its own file and in the manifest, and the two must
        // agree for a host to connect them. Slugs have to differ between presets, as a repeated
        // one would overwrite the earlier file.
        const auto uri = pluginUri + "/presets/" + slug;
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        const auto file = folder.getChildFile (slug + ".ttl");
        if (! file.replaceWithText (presetTurtle (state.toString(), pluginUri, uri, name)))
            return 1;

        // Full URIs are used instead of prefixes, so the entry doesn't depend on which prefixes
        // the plug-in's part of the manifest declares. The seeAlso path is relative to the
        // manifest: slug "soft" points to presets/soft.ttl inside the bundle.
        manifest << "\n<" << uri << ">\n"
                 << "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
                 << "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" << pluginUri << "> ;\n"
                 << "\t<http://www.w3.org/2000/01/rdf-schema#label> \"" << name << "\" ;\n"
                 << "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <presets/" << slug << ".ttl> .\n";
    }

    return manifestFile.replaceWithText (manifest) ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    CLI::App app ("Writes a built module's factory presets as its format keeps them.", "halvek-preset-files");
    // Exactly one subcommand must be given, which is why main can take LV2 for granted once VST3
    // is ruled out. Both subcommands store their bundle path in the same variable.
    app.require_subcommand (1);
    std::string bundle, folder, uri;

    auto* vst3 = app.add_subcommand ("vst3", "one .vstpreset file per preset into FOLDER, written afresh");
    vst3->add_option ("BUNDLE", bundle, "the module's VST3 bundle")->required();
    vst3->add_option ("FOLDER", folder, "where the preset files go")->required();

    auto* lv2 = app.add_subcommand ("lv2", "the presets into the LV2 bundle itself, listed in its manifest");
    lv2->add_option ("BUNDLE", bundle, "the module's LV2 bundle")->required();
    lv2->add_option ("URI", uri, "the plug-in's LV2 URI")->required();

    CLI11_PARSE (app, argc, argv);

    // JUCE's message system has to be up before a plug-in is loaded and must outlast every
    // instance, so this object lives until main returns.
    const juce::ScopedJuceInitialiser_GUI juce;
    // getChildFile resolves a relative argument against the working directory and takes an
    // absolute one as it is, so both kinds of path work.
    const auto here = juce::File::getCurrentWorkingDirectory();
    if (vst3->parsed())
        return writeVst3 (here.getChildFile (bundle), here.getChildFile (folder));
    return writeLv2 (here.getChildFile (bundle), uri);
}

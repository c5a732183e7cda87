// The user's presets in a home of the test's own: saved, listed, read back and applied, through our code and
// through the hosts that read the same files (JUCE's VST3 hosting of the built bundles, lilv's tools).

#include "BundleTable.h"
#include "PresetTestSupport.h"
#include "ToolRun.h"
#include "Lv2PresetBundle.h"
#include "PresetName.h"
#include "SharedStateFormat.h"
#include "UserPresetLibrary.h"
#include "Vst3PresetFile.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace halvek;
using namespace halvek::test;

// Each test gets a fixture of its own, and with it a new TemporaryHome, so presets saved by one
// test do not turn up in the next.
class UserPresets : public ::testing::Test
{
protected:
    static UserPresetLibrary libraryOf (const ModuleIdentity& module)
    {
        return { module, UserPresetFolders::forUser (module) };
    }

    // Keeps the order in which the library lists its presets, so comparing the result checks the
    // sorting as well as the names.
    static juce::StringArray namesIn (const UserPresetLibrary& library)
    {
        juce::StringArray names;
        for (const auto& preset : library.list())
            names.add (preset.name);
        return names;
    }

    // Made before the test's body runs and gone after it, so it stands while libraryOf looks up
    // the user's folders.
    TemporaryHome home;
};

void expectSameParameters (juce::AudioProcessor& actual, juce::AudioProcessor& expected)
{
    // Whole maps are compared, so a missing or extra parameter fails as well as a differing value,
    // and values must match exactly.
    EXPECT_EQ (parameterValues (actual), parameterValues (expected));
}

TEST_F (UserPresets, RoundTripEveryModuleThroughBothFormatsAndEachAlone)
{
    // A saved preset is two files, one for each format. Each case takes away one of them or
    // neither, and the library must manage with what is left.
    const struct
    {
        const char* what;
        std::function<void (const UserPreset&)> leave;
    } cases[] {
        { "both files", [] (const UserPreset&) {} },
        { "the .vstpreset alone", [] (const UserPreset& p) { p.lv2Bundle.deleteRecursively(); } },
        { "the LV2 bundle alone", [] (const UserPreset& p) { p.vst3File.deleteFile(); } },
    };

    for (const auto* module : allModules())
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (module->pluginName) + ", " + c.what);
            const auto library = libraryOf (*module);
            const auto source = processorAwayFromDefaults (*module);
            const auto state = stateOf (*source);
            // The last argument says whether a preset of this name may be replaced. With false,
            // the save only works because the previous case removed its "Round Trip".
            ASSERT_TRUE (library.save ("Round Trip", state, false).wasOk());

            auto presets = library.list();
            ASSERT_EQ (presets.size(), 1u);
            EXPECT_TRUE (presets[0].vst3File.existsAsFile());
            EXPECT_TRUE (presets[0].lv2Bundle.getChildFile ("manifest.ttl").existsAsFile());
            c.leave (presets[0]);

            // Listed afresh, because the entries above were made before the case took a file away.
            presets = library.list();
            ASSERT_EQ (presets.size(), 1u);
            EXPECT_EQ (presets[0].name, "Round Trip");
            EXPECT_TRUE (presets[0].readable);
            const auto readBack = library.read (presets[0]);
            ASSERT_TRUE (readBack.has_value());
            // The state must come back byte for byte, whichever file it was read from.
            EXPECT_EQ (*readBack, state);

            // Starts at its defaults, while the source was moved away from them, so a restore that
            // did nothing would show in the comparison.
            CorvaneFinish fresh (module->variant);
            ASSERT_TRUE (fresh.restoreState (readBack->getData(), static_cast<int> (readBack->getSize())));
            expectSameParameters (fresh, *source);

            // Removing must succeed with only one of the two files there, and the next case needs
            // the name free again.
            ASSERT_TRUE (library.remove (presets[0]).wasOk());
            EXPECT_TRUE (library.list().empty());
        }
}

TEST_F (UserPresets, ASavedPresetLoadsThroughTheCommandLineHostInEitherFormat)
{
    const auto& master = moduleIdentityFor (-1);
    const auto source = processorAwayFromDefaults (master);
    const auto library = libraryOf (master);
    ASSERT_TRUE (library.save ("On The Line", stateOf (*source), false).wasOk());
    const auto preset = library.list().at (0).vst3File;
    const auto vst3 = bundleFile (bundleNamed (master.pluginName)).getFullPathName();
    const auto clap = clapFile (bundleNamed (master.pluginName)).getFullPathName();

    // Runs the host once, loading one state file and saving another, and returns the saved file so
    // that runs can be chained. It uses EXPECT because ASSERT returns without a value, which a
    // lambda that returns a file cannot do.
    const auto host = [&] (const juce::String& plugin, const juce::File& from, const juce::String& to) {
        const auto saved = home.folder().getChildFile (to);
        const auto run = runProgram ({ HALVEK_HOST_TOOL, plugin, "--load-state", from.getFullPathName(), "--save-state",
                                       saved.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return saved;
    };

    // The preset straight into the CLAP plug-in, and into the VST3 bundle and on through its saved state: the
    // CLAP plug-in saves its own bytes, which hold the settings.
    for (const auto& saved : { host (clap, preset, "direct.state"), host (clap, host (vst3, preset, "vst3.state"), "via-vst3.state") })
    {
        SCOPED_TRACE (saved.getFileName());
        juce::MemoryBlock written;
        ASSERT_TRUE (saved.loadFileAsData (written));
        // What the host saved is the plug-in's own state; split takes from it the processor's
        // part, which is what restoreState is given.
        const auto parts = SharedStateFormat::split (written);
        ASSERT_TRUE (parts.has_value());
        // A new processor for each route, so the second cannot pass on what the first restored.
        CorvaneFinish fresh (master.variant);
        ASSERT_TRUE (fresh.restoreState (parts->processorState.getData(), static_cast<int> (parts->processorState.getSize())));
        expectSameParameters (fresh, *source);
    }
}

TEST_F (UserPresets, TheCommandLineHostSavesAPresetAsTheMenuDoesAndNeverOverOne)
{
    const auto& tape = moduleIdentityFor (1);
    const auto plugin = clapFile (bundleNamed (tape.pluginName)).getFullPathName();
    // Both calls use the same preset name and differ only in the setting, so the second one meets
    // the preset saved by the first.
    const auto save = [&] (const char* setting) {
        return runProgram ({ HALVEK_HOST_TOOL, plugin, "--set", setting, "--save-user-preset", "Hot Line" });
    };
    ASSERT_EQ (save ("heat=0.7").exitCode, 0);
    // The name is taken by now, and the host must report that through its exit code.
    EXPECT_EQ (save ("heat=0.2").exitCode, 1);

    const auto presets = libraryOf (tape).list();
    // Still a single preset: the refused save may not leave a second one under some other name.
    ASSERT_EQ (presets.size(), 1u);
    const auto state = libraryOf (tape).read (presets[0]);
    ASSERT_TRUE (state.has_value());
    CorvaneFinish fresh (tape.variant);
    ASSERT_TRUE (fresh.restoreState (state->getData(), static_cast<int> (state->getSize())));
    // 0.7 comes from the first run; 0.2 would mean the refused one got through. getValue gives the
    // normalised value, so the check relies on heat=0.7 lying at 0.7 of the range.
    EXPECT_FLOAT_EQ (fresh.getParameterState().getParameter ("heat")->getValue(), 0.7f);
}

TEST_F (UserPresets, ASavedVst3PresetLoadsThroughJuceVst3HostingOfTheBuiltBundle)
{
    for (const auto* module : allModules())
    {
        SCOPED_TRACE (module->pluginName);
        const auto library = libraryOf (*module);
        const auto source = processorAwayFromDefaults (*module);
        ASSERT_TRUE (library.save ("Hosted", stateOf (*source), false).wasOk());
        juce::MemoryBlock file;
        ASSERT_TRUE (library.list().at (0).vst3File.loadFileAsData (file));

        juce::String error;
        const auto plugin = host::PluginLoader::load (bundleFile (bundleNamed (module->pluginName)), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        // JUCE gives access to a VST3 plug-in's presets only through a visitor. For another kind
        // of plug-in visitVST3Client is not called, and loaded stays false. The visitor keeps a
        // reference to the file's bytes, so they must outlive it.
        struct Visitor : juce::ExtensionsVisitor
        {
            explicit Visitor (const juce::MemoryBlock& presetFile) : preset (presetFile) {}
            void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (preset); }
            const juce::MemoryBlock& preset;
            bool loaded = false;
        } visitor { file };
        plugin->getExtensions (visitor);
        ASSERT_TRUE (visitor.loaded);
        // The messages the preset set off are dealt with before the parameters are read.
        host::PluginLoader::settleMessages();

        // The hosted plug-in adds the host bypass; every one of ours must match.
        const auto hosted = parameterValues (*plugin);
        for (const auto& [name, value] : parameterValues (*source))
        {
            // Stops here when a name is missing, as at() below would throw.
            ASSERT_EQ (hosted.count (name), 1u) << name;
            // The values have been through the host's own conversions, so a difference in the last
            // digits is allowed.
            EXPECT_NEAR (hosted.at (name), value, 1.0e-6f) << name;
        }
        // The source has no such parameter to compare with, so it is checked by itself: loading a
        // preset must not leave the plug-in bypassed.
        EXPECT_EQ (plugin->getBypassParameter()->getValue(), 0.0f);
    }
}

TEST_F (UserPresets, LilvFindsTheSavedPresetOfEveryModuleUnderItsPlugin)
{
    // LV2_PATH takes the place of lilv's usual search path, so it must name both the folder with
    // the saved presets and the one with the built modules.
    const auto lv2Folder = home.folder().getChildFile (".lv2");
    ::setenv ("LV2_PATH", (lv2Folder.getFullPathName() + ":" + HALVEK_LV2_DIR).toRawUTF8(), 1);
    for (const auto* module : allModules())
    {
        // Each module's preset carries that module's slug, so one listed under the wrong plug-in
        // is not mistaken for the right one.
        const juce::String name = "Mine for " + juce::String (module->slug);
        ASSERT_TRUE (libraryOf (*module).save (name, stateOf (*processorAwayFromDefaults (*module)), false).wasOk());
        // lv2info finds a plug-in by its URI, not by a file; it gets ten seconds.
        const auto run = runProgram ({ HALVEK_LV2INFO, module->lv2Uri() }, 10000);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // Only the text after the "Presets:" heading counts, so the name must be listed as a
        // preset and not just appear somewhere.
        EXPECT_TRUE (run.output.fromFirstOccurrenceOf ("Presets:", false, false).contains (name)) << run.output;
        EXPECT_FALSE (run.output.containsIgnoreCase ("error")) << run.output;
    }
}

/** A parameter's plain value as its own text gives it: LV2 hosting maps a port's range linearly, so its
    normalised values differ from the processor's where a range is skewed. */
double plainValue (juce::AudioProcessorParameter& parameter)
{
    // getDoubleValue reads the number the text starts with and ignores what follows, so "-6.0 dB"
    // gives -6.
    return parameter.getText (parameter.getValue(), 64).getDoubleValue();
}

TEST_F (UserPresets, ASavedLv2PresetLoadsThroughJuceLv2HostingOfTheBuiltBundle)
{
    // The sources are kept until the end, because the presets of all modules are saved first and
    // compared only after the scan.
    std::map<const ModuleIdentity*, std::unique_ptr<CorvaneFinish>> sources;
    for (const auto* module : allModules())
    {
        sources[module] = processorAwayFromDefaults (*module);
        ASSERT_TRUE (libraryOf (*module).save ("Hosted LV2", stateOf (*sources[module]), false).wasOk());
    }

    juce::LV2PluginFormat format;
    // This scan is what makes the bundles known to the format, so it must come after the presets
    // are saved. The two paths are separated by a semicolon, as JUCE's search paths are.
    format.searchPathsForPlugins (juce::FileSearchPath (juce::String (HALVEK_LV2_DIR) + ";"
                                                        + home.folder().getChildFile (".lv2").getFullPathName()),
                                  false, false);
    for (const auto& [module, source] : sources)
    {
        SCOPED_TRACE (module->pluginName);
        juce::OwnedArray<juce::PluginDescription> types;
        // An LV2 plug-in is looked up by its URI, where other formats take a file path.
        format.findAllTypesForFile (types, module->lv2Uri());
        ASSERT_EQ (types.size(), 1);
        juce::String error;
        const auto plugin = format.createInstanceFromDescription (*types.getFirst(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (host::PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), 48000.0, 512));

        juce::StringArray programs;
        // JUCE offers an LV2 plug-in's presets as its programs, so the saved one is found by its
        // name among them.
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            programs.add (plugin->getProgramName (i));
        const auto index = programs.indexOf ("Hosted LV2");
        // indexOf gives -1 for a name that is not there; the message then lists the programs that
        // are.
        ASSERT_GE (index, 0) << programs.joinIntoString (", ");
        plugin->setCurrentProgram (index);

        // An LV2 plug-in tells its host the restored values as it runs.
        juce::AudioBuffer<float> silence (2, 512);
        // A new AudioBuffer's samples are not set to anything, so they are cleared before the
        // plug-in reads them.
        silence.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (silence, midi);
        // The values sent during the block reach the parameters by way of messages, so these must
        // run before the comparison.
        host::PluginLoader::settleMessages();

        for (auto* expected : source->getParameters())
        {
            const auto name = expected->getName (64);
            // Matched by name rather than by position, as the hosted plug-in may order or add
            // parameters in its own way.
            const auto hosted = std::find_if (plugin->getParameters().begin(), plugin->getParameters().end(),
                                              [&name] (auto* p) { return p->getName (64) == name; });
            // A search that found nothing gives the end iterator, which must not be dereferenced
            // below.
            ASSERT_NE (hosted, plugin->getParameters().end()) << name;
            EXPECT_NEAR (plainValue (**hosted), plainValue (*expected), 1.0e-3) << name;
        }
    }
}

TEST_F (UserPresets, ListEachPresetOnceSortedByNameWhicheverFolderHoldsIt)
{
    const auto& tape = moduleIdentityFor (1);
    const auto library = libraryOf (tape);
    const auto state = stateOf (*processorAwayFromDefaults (tape));
    // Saved out of order and in mixed case, so the order checked below has to come from the
    // library.
    for (const auto* name : { "beta", "Alpha", "gamma", "Beta 2" })
        ASSERT_TRUE (library.save (name, state, false).wasOk());
    // Another module's presets share the LV2 folder.
    ASSERT_TRUE (libraryOf (moduleIdentityFor (0)).save ("Alpha", stateOf (*processorAwayFromDefaults (moduleIdentityFor (0))), false).wasOk());

    auto presets = library.list();
    // The list is Alpha, beta, Beta 2, gamma, so Alpha loses its LV2 bundle and gamma its
    // .vstpreset, while the two between keep both files and must still appear once each.
    presets[0].lv2Bundle.deleteRecursively();
    presets[3].vst3File.deleteFile();

    // The order ignores case: by character codes "Beta 2" would come before "beta". A second
    // "Alpha" would be the other module's.
    EXPECT_EQ (namesIn (library), juce::StringArray ({ "Alpha", "beta", "Beta 2", "gamma" }));
    for (const auto& preset : library.list())
        EXPECT_TRUE (preset.readable) << preset.name;
}

TEST_F (UserPresets, RenameAndDeleteActOnBothFiles)
{
    const auto& glisk = moduleIdentityFor (2);
    const auto library = libraryOf (glisk);
    const auto state = stateOf (*processorAwayFromDefaults (glisk));
    ASSERT_TRUE (library.save ("Before", state, false).wasOk());
    ASSERT_TRUE (library.save ("Other", state, false).wasOk());

    // "Before" sorts ahead of "Other", so it is the first entry.
    const auto before = library.list().at (0);
    // A rename onto a taken name must fail and leave "Before" in place, as the next rename starts
    // from it.
    EXPECT_TRUE (library.rename (before, "Other").failed());
    ASSERT_TRUE (library.rename (before, "After").wasOk());
    // The entry still holds the old paths, so these two checks show that both files moved rather
    // than being copied.
    EXPECT_FALSE (before.vst3File.exists());
    EXPECT_FALSE (before.lv2Bundle.exists());

    const auto after = library.list().at (0);
    ASSERT_EQ (after.name, "After");
    EXPECT_TRUE (after.vst3File.existsAsFile());
    // The name is also stored inside the bundle, so renaming the folder alone would leave hosts
    // showing the old label.
    EXPECT_EQ (Lv2PresetBundle::read (after.lv2Bundle, glisk)->label, "After");
    // Renaming must not touch the settings: the state is still the one saved as "Before".
    EXPECT_EQ (library.read (after), std::optional (state));

    ASSERT_TRUE (library.remove (after).wasOk());
    EXPECT_FALSE (after.vst3File.exists());
    EXPECT_FALSE (after.lv2Bundle.exists());
    // The neighbour with the same state has outlived both the rename and the removal.
    EXPECT_EQ (namesIn (library), juce::StringArray ({ "Other" }));
}

TEST_F (UserPresets, BadNamesAreRefusedWithAReasonAndChangeNothing)
{
    const auto& density = moduleIdentityFor (4);
    const auto library = libraryOf (density);
    const auto kept = stateOf (*processorAwayFromDefaults (density));
    CorvaneFinish atDefaults (density.variant);
    // The state at the defaults differs from the one kept, so a refused save that wrote anything
    // over "Keep" would show.
    const auto other = stateOf (atDefaults);
    ASSERT_TRUE (library.save ("Keep", kept, false).wasOk());
    // A name of exactly the maximum length is accepted; one character more is refused further
    // down, which pins the limit from both sides.
    ASSERT_TRUE (library.save (juce::String::repeatedString ("x", PresetName::maximumLength), kept, false).wasOk());
    // Taken once both good presets are there; the home must look just like this after all the
    // refusals.
    const auto before = home.snapshot();

    // A factory preset's name, in any case, is taken as well.
    const juce::String factoryName (factoryPresetsFor (density.pluginName).front().name);
    // The list covers empty and blank names, spaces at either end, leading and trailing dots, path
    // separators and control characters, a name already in use, and Windows device names, which
    // stay reserved in any case and with an extension.
    for (const auto& name : { juce::String(), juce::String ("   "), juce::String (" Lead"), juce::String ("Trail "),
                              juce::String (".hidden"), juce::String (".."), juce::String ("a/b"), juce::String ("a\\b"),
                              juce::String ("c:d"), juce::String ("tab\there"), juce::String ("Keep"),
                              juce::String ("Line\nbreak"), juce::String ("Ends."), juce::String ("CON"),
                              juce::String ("nul.txt"), juce::String ("Com1"), juce::String ("LPT9"), factoryName,
                              factoryName.toUpperCase() })
    {
        EXPECT_TRUE (library.save (name, other, false).failed()) << name;
        // The first entry is "Keep", so each name is tried as a rename too, including "Keep" to
        // itself.
        EXPECT_TRUE (library.rename (library.list().at (0), name).failed()) << name;
    }
    const auto tooLong = juce::String::repeatedString ("y", PresetName::maximumLength + 1);
    EXPECT_TRUE (library.save (tooLong, other, false).failed());
    // The user reads these messages, so their wording is checked and not just the failure.
    EXPECT_EQ (library.save ("", other, false).getErrorMessage(), "A preset needs a name.");
    EXPECT_EQ (library.save (factoryName, other, false).getErrorMessage(), "\"" + factoryName + "\" is the name of a factory preset.");
    EXPECT_EQ (home.snapshot(), before);

    // With replacing allowed, the same name and state that were refused above go through.
    ASSERT_TRUE (library.save ("Keep", other, true).wasOk());
    EXPECT_EQ (library.read (library.list().at (0)), std::optional (other));
}

TEST_F (UserPresets, AnUnwritableFolderSaysWhichAndChangesNothing)
{
    const auto& tape = moduleIdentityFor (1);
    const auto state = stateOf (*processorAwayFromDefaults (tape));
    // A file where a folder must go stops even a user who may write anywhere.
    const auto blocker = home.folder().getChildFile ("not a folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    // The usual folders serve as the working half of each pair below.
    const auto usual = UserPresetFolders::forUser (tape);
    const auto blocked = blocker.getChildFile ("presets");

    // Each case blocks one format and leaves the other usable. A save that has already written the
    // good half must take it back when the other fails, or the snapshots differ.
    for (const auto& folders : { UserPresetFolders { blocked, usual.lv2 }, UserPresetFolders { usual.vst3, blocked } })
    {
        const auto before = home.snapshot();
        const auto result = UserPresetLibrary (tape, folders).save ("Nowhere", state, false);
        ASSERT_TRUE (result.failed());
        // The message has to name the folder that failed, as there are two it could have been.
        EXPECT_TRUE (result.getErrorMessage().contains (blocked.getFullPathName())) << result.getErrorMessage();
        EXPECT_EQ (home.snapshot(), before);
    }
}

TEST_F (UserPresets, ADamagedOrForeignFileIsListedUnreadableAndYieldsNoState)
{
    const auto& tape = moduleIdentityFor (1);
    const auto library = libraryOf (tape);
    const auto folders = UserPresetFolders::forUser (tape);
    // An intact neighbour, which must stay listed and readable in every case below.
    ASSERT_TRUE (library.save ("Good", stateOf (*processorAwayFromDefaults (tape)), false).wasOk());
    const auto good = library.list().at (0);
    juce::MemoryBlock goodBytes;
    ASSERT_TRUE (good.vst3File.loadFileAsData (goodBytes));

    const auto bodyFile = factoryVst3Files (moduleIdentityFor (0)).getFirst();
    // Names the folder after the module and "Damaged", so that the library takes it for a preset
    // of this module, and puts the given text where the preset belongs.
    const auto garbageBundle = [&] (const juce::String& presetText) {
        const auto bundle = folders.lv2.getChildFile (juce::String (tape.pluginName) + " - Damaged.lv2");
        bundle.createDirectory();
        bundle.getChildFile ("preset.ttl").replaceWithText (presetText);
    };
    // Takes a length, as the data may hold zero bytes or be cut short on purpose.
    const auto vst3Named = [&] (const void* data, size_t size) {
        folders.vst3.getChildFile ("Damaged.vstpreset").replaceWithData (data, size);
    };

    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] {
        { "random bytes as a .vstpreset", [&] { vst3Named ("not a preset at all", 19); } },
        { "a .vstpreset cut short", [&] { vst3Named (goodBytes.getData(), goodBytes.getSize() / 2); } },
        { "another module's .vstpreset", [&] { ASSERT_TRUE (bodyFile.copyFileTo (folders.vst3.getChildFile ("Damaged.vstpreset"))); } },
        { "a .vstpreset of ours with a foreign state", [&] {
              // The container is well formed and carries the right class ID, so only the state
              // inside can give it away. The 8 is the length of the text.
              const auto bytes = Vst3PresetFile::write (tape.vst3ClassId(), juce::MemoryBlock ("VC2!junk", 8));
              vst3Named (bytes.getData(), bytes.getSize());
          } },
        { "an LV2 bundle with text that is no preset", [&] { garbageBundle ("@prefix nothing"); } },
        { "an LV2 bundle whose state is not encoded", [&] {
              // The plug-in, the label and the property are all as they should be, and only the
              // state's text cannot be decoded.
              garbageBundle ("lv2:appliesTo <" + tape.lv2Uri() + "> ;\nrdfs:label \"Damaged\" ;\n<" + tape.lv2Uri()
                             + ":StateString> \"!!!\"");
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.make();
        // "Damaged" sorts before "Good", so the broken preset is entry 0 and the intact one entry
        // 1.
        const auto presets = library.list();
        // The broken preset is listed rather than hidden, so the user can see it and delete it.
        ASSERT_EQ (presets.size(), 2u);
        EXPECT_EQ (presets[0].name, "Damaged");
        EXPECT_FALSE (presets[0].readable);
        EXPECT_FALSE (library.read (presets[0]).has_value());
        EXPECT_TRUE (presets[1].readable);
        // Removing must work on a preset that cannot be read, and it leaves only "Good" for the
        // next case.
        ASSERT_TRUE (library.remove (presets[0]).wasOk());
    }
}
} // namespace

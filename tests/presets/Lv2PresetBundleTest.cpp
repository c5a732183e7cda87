// Our LV2 preset bundles against our LV2 modules' own factory presets, and as lilv's tools read them.

#include "FactoryPresets.h"
#include "Lv2PresetBundle.h"
#include "PresetTestSupport.h"
#include "SharedStateFormat.h"
#include "ToolRun.h"
#include "Vst3PresetFile.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvek;
using namespace halvek::test;

// Takes the text between the module's StateString property and the next quote mark, without
// parsing the Turtle. If the property is missing, the result is an empty string.
juce::String stateStringIn (const juce::File& turtle, const ModuleIdentity& module)
{
    return turtle.loadFileAsString()
        .fromFirstOccurrenceOf ("<" + module.lv2Uri() + ":StateString> \"", false, false)
        .upToFirstOccurrenceOf ("\"", false, false);
}

TEST (Lv2PresetBundle, StoresEachFactoryStateAsOurLv2ModuleStoresIt)
{
    const TemporaryHome home;
    for (const auto* module : allModules())
    {
        // This bundle comes from the build and holds the factory state to compare with; the one
        // the test writes goes into the temporary home.
        const auto lv2Bundle = juce::File (HALVEK_LV2_DIR).getChildFile (juce::String (module->pluginName) + ".lv2");
        for (const auto& preset : factoryPresetsFor (module->pluginName))
        {
            const auto name = juce::String (preset.name);
            SCOPED_TRACE (juce::String (module->pluginName) + ": " + name);
            juce::MemoryBlock vst3Bytes;
            ASSERT_TRUE (juce::File (HALVEK_FACTORY_VST3_PRESETS_DIR)
                             .getChildFile ("Halvek")
                             .getChildFile (module->pluginName)
                             .getChildFile (name + ".vstpreset")
                             .loadFileAsData (vst3Bytes));
            // The .vstpreset wraps the module's state in the VST3 container, and split then takes
            // the processor's own part out of it. Only that part goes into the LV2 bundle.
            const auto parts = SharedStateFormat::split (*Vst3PresetFile::read (vst3Bytes, module->vst3ClassId()));
            ASSERT_TRUE (parts.has_value());

            const auto ours = home.folder().getChildFile (name + ".lv2");
            ASSERT_TRUE (Lv2PresetBundle::write (ours, *module, name, parts->processorState));

            const auto factoryState = stateStringIn (lv2Bundle.getChildFile ("presets/" + presetSlug (preset.name) + ".ttl"), *module);
            // Two files that both lack the property would give equal empty strings, so the
            // comparison below means something only after this check.
            EXPECT_TRUE (factoryState.isNotEmpty());
            EXPECT_EQ (stateStringIn (ours.getChildFile ("preset.ttl"), *module), factoryState);

            const auto readBack = Lv2PresetBundle::read (ours, *module);
            ASSERT_TRUE (readBack.has_value());
            EXPECT_EQ (readBack->label, name);
            EXPECT_EQ (readBack->processorState, parts->processorState);
        }
    }
}

TEST (Lv2PresetBundle, KeepsANameWithQuotesAndBackslashesAndRefusesAnotherModulesBundle)
{
    const TemporaryHome home;
    const auto& tape = moduleIdentityFor (1);
    const auto bundle = home.folder().getChildFile ("quoted.lv2");
    const juce::String label = "Say \"hi\" \\ again";
    // Five arbitrary bytes will do, since no processor restores them here.
    ASSERT_TRUE (Lv2PresetBundle::write (bundle, tape, label, juce::MemoryBlock ("state", 5)));

    const auto readBack = Lv2PresetBundle::read (bundle, tape);
    ASSERT_TRUE (readBack.has_value());
    EXPECT_EQ (readBack->label, label);
    // The same intact bundle, asked for as another module's, must give nothing.
    EXPECT_FALSE (Lv2PresetBundle::read (bundle, moduleIdentityFor (0)).has_value());
}
} // namespace

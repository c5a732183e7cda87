/*
 * Keeps two tables built on first use, one of the plug-in modules and one of the parameters they
 * list, and turns a module's entry into something a test can open. The parameter names in a
 * module's entry are the keys into the second table, so both spellings must agree letter for
 * letter. Lookups by name throw std::logic_error on a miss, which fails the calling test at once.
 * From one entry the remaining functions reach the VST3 and CLAP files by file name and the LV2
 * plug-in by URI.
 */
#include "BundleTable.h"

#include <stdexcept>

namespace halvek::test
{
const std::vector<BuiltBundle>& builtBundles()
{
    // The order of rows matters: tests also pick modules by position, taking the first as the
    // Glisk page, index 4 as Density and index 5 as the full panel. A new row belongs at the end.
    static const std::vector<BuiltBundle> bundles {
        { "Halvek Vantry Glisk", "HVgl", "HVGlisk", "https://halvek.audio/plugins/vantry-glisk",
          { "Glisk", "Glisk Enabled" } },
        { "Halvek Vantry Body", "HVbd", "HVBody", "https://halvek.audio/plugins/vantry-body",
          { "Body", "Body Enabled" } },
        { "Halvek Vantry Tape", "HVtp", "HVTape", "https://halvek.audio/plugins/vantry-tape",
          { "Tape", "Tape Enabled" } },
        { "Halvek Vantry Attack", "HVat", "HVAttack", "https://halvek.audio/plugins/vantry-attack",
          { "Attack", "Attack Enabled" } },
        { "Halvek Vantry Density", "HVdn", "HVDensity", "https://halvek.audio/plugins/vantry-density",
          { "Density", "Density Enabled" } },
        { "Halvek Vantry Tamsel Master", "HVms", "CorvaneFinish", "https://halvek.audio/plugins/vantry-tamsel-master",
          { "Input (dB)", "Body", "Density", "Tape", "Glisk", "Attack", "Output (dB)", "Body Enabled",
            "Density Enabled", "Tape Enabled", "Glisk Enabled", "Attack Enabled", "Limiter Enabled",
            "Limiter Threshold", "Limiter Release" } },
    };
    return bundles;
}

const ExpectedParameter& expectedParameter (const juce::String& name)
{
    // A row serves whichever module shows that name: "Body" is checked against the same range and
    // default in the single module and in the full panel.
    static const ExpectedParameter parameters[] {
        { "Input (dB)", "in", -24.0, 24.0, 0.0, false },
        { "Body", "weight", 0.0, 1.0, 0.0, false },
        { "Density", "ignite", 0.0, 1.0, 0.0, false },
        { "Tape", "heat", 0.0, 1.0, 0.0, false },
        { "Glisk", "air", 0.0, 1.0, 0.0, false },
        { "Attack", "punch", 0.0, 1.0, 0.0, false },
        { "Output (dB)", "out", -24.0, 24.0, 0.0, false },
        { "Body Enabled", "body_enabled", 0.0, 1.0, 1.0, true },
        { "Density Enabled", "density_enabled", 0.0, 1.0, 1.0, true },
        { "Tape Enabled", "tape_enabled", 0.0, 1.0, 1.0, true },
        { "Glisk Enabled", "glisk_enabled", 0.0, 1.0, 1.0, true },
        { "Attack Enabled", "attack_enabled", 0.0, 1.0, 1.0, true },
        { "Limiter Enabled", "limiter_enabled", 0.0, 1.0, 0.0, true },
        { "Limiter Threshold", "limiter_threshold", -30.0, 0.0, -2.0, false },
        { "Limiter Release", "limiter_release", 1.0, 1000.0, 100.0, false },
    };

    for (const auto& parameter : parameters)
        if (name == parameter.name)
            return parameter;

    throw std::logic_error ("no expected parameter " + name.toStdString());
}

const BuiltBundle& bundleNamed (const juce::String& pluginName)
{
    for (const auto& bundle : builtBundles())
        if (pluginName == bundle.pluginName)
            return bundle;
    throw std::logic_error ("no built bundle " + pluginName.toStdString());
}

juce::File bundleFile (const BuiltBundle& bundle)
{
    // Only builds the path, for instance "Halvek Vantry Glisk.vst3" under the modules folder;
    // whether it exists is left to whoever opens it.
    return juce::File (HALVEK_MODULES_DIR).getChildFile (juce::String (bundle.pluginName) + ".vst3");
}

juce::File clapFile (const BuiltBundle& bundle)
{
    return juce::File (HALVEK_CLAP_MODULES_DIR).getChildFile (juce::String (bundle.pluginName) + ".clap");
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const BuiltBundle& bundle, double sampleRate, int blockSize,
                                                    juce::String& error)
{
#if JUCE_PLUGINHOST_LV2
    juce::LV2PluginFormat format;
    // LV2 finds a plug-in by URI rather than by file, so the folder has to be scanned before the
    // lookup below can know the URI.
    format.searchPathsForPlugins (juce::FileSearchPath (HALVEK_LV2_DIR), false, false);

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.lv2Uri);
    // Exactly one match is required. This also guards the dereference of getFirst() below, which
    // is null for an empty array.
    if (types.size() != 1)
    {
        error = juce::String ("no plug-in ") + bundle.lv2Uri + " in " + HALVEK_LV2_DIR;
        return {};
    }
    return format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, error);
#else
    // Keeps a build without LV2 free of unused-parameter warnings.
    juce::ignoreUnused (bundle, sampleRate, blockSize);
    error = "this build has no LV2 hosting";
    return {};
#endif
}
} // namespace halvek::test

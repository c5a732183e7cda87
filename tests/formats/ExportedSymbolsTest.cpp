// What a host's loader sees of each module: its entry points, and no library code a host could mistake for its own.

#include "BundleTable.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvek::test;

/** The global symbols a shared object defines, as the dynamic loader sees them, in name order. */
juce::StringArray exportedSymbols (const juce::File& sharedObject)
{
    const auto run = runProgram ({ HALVEK_NM, "--dynamic", "--defined-only", "--format=posix", sharedObject.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;

    juce::StringArray names;
    for (const auto& line : juce::StringArray::fromLines (run.output.trim()))
        names.add (line.upToFirstOccurrenceOf (" ", false, false));
    names.sort (false);
    return names;
}

struct ModuleFormat
{
    const char* name;
    juce::File (*binaryOf) (const BuiltBundle&);
    juce::StringArray entryPoints; // in name order
};

juce::File vst3Binary (const BuiltBundle& bundle)
{
    return bundleFile (bundle).getChildFile ("Contents/x86_64-linux").getChildFile (juce::String (bundle.pluginName) + ".so");
}

juce::File lv2Binary (const BuiltBundle& bundle)
{
    return juce::File (HALVEK_LV2_DIR).getChildFile (juce::String (bundle.pluginName) + ".lv2")
                                      .getChildFile ("lib" + juce::String (bundle.pluginName) + ".so");
}

juce::File clapBinary (const BuiltBundle& bundle)
{
    return juce::File (HALVEK_CLAP_DIR).getChildFile (juce::String (bundle.pluginName) + ".clap");
}
} // namespace

TEST (ExportedSymbols, EveryModuleShowsItsHostTheEntryPointsAlone)
{
    const ModuleFormat formats[] = {
        { "VST3", vst3Binary, { "GetPluginFactory", "ModuleEntry", "ModuleExit" } },
        { "LV2", lv2Binary, { "lv2_descriptor", "lv2ui_descriptor" } },
        { "CLAP", clapBinary, { "clap_entry" } },
    };

    for (const auto& format : formats)
        for (const auto& bundle : builtBundles())
        {
            SCOPED_TRACE (juce::String (format.name) + " " + bundle.pluginName);
            const auto binary = format.binaryOf (bundle);
            ASSERT_TRUE (binary.existsAsFile()) << binary.getFullPathName();
            EXPECT_EQ (exportedSymbols (binary).joinIntoString (" "), format.entryPoints.joinIntoString (" "));
        }
}

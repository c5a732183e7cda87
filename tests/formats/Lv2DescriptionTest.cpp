// Every LV2 bundle as lilv, the library behind most Linux LV2 hosts, reads it: through its own command-line tools.

#include "BundleTable.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace
{
using namespace halvek::test;

/** What a lilv tool prints for the built bundles alone. */
juce::String runLilvTool (const char* tool, const juce::String& argument = {})
{
    // Read per process start: only the build's bundles, none installed on the machine.
    ::setenv ("LV2_PATH", HALVEK_LV2_DIR, 1);

    juce::StringArray command { tool };
    if (argument.isNotEmpty())
        command.add (argument);

    const auto run = runProgram (command, 10000);
    EXPECT_EQ (run.exitCode, 0) << tool << " " << argument << "\n" << run.output;
    return run.output;
}

/** lv2info's "Key: value" lines of one block; an indented line without a key is one more value of the key above. */
std::multimap<juce::String, juce::String> fieldsOf (const juce::String& block)
{
    std::multimap<juce::String, juce::String> fields;
    juce::String key;

    for (const auto& line : juce::StringArray::fromLines (block))
    {
        auto value = line.trim();
        const auto colon = value.indexOfChar (':');

        // "Name:   x" or "Port 3:" opens a key; the colon of a URI ("https://") does not.
        if (colon > 0 && (colon + 1 == value.length() || value[colon + 1] == ' ')
            && value.substring (0, colon).containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "))
        {
            key = value.substring (0, colon);
            value = value.substring (colon + 1).trim();
        }

        if (key.isNotEmpty() && value.isNotEmpty())
            fields.emplace (key, value);
    }

    return fields;
}

bool has (const std::multimap<juce::String, juce::String>& fields, const juce::String& key, const juce::String& value)
{
    const auto [begin, end] = fields.equal_range (key);
    return std::any_of (begin, end, [&value] (const auto& field) { return field.second == value; });
}

const juce::String lv2 = "http://lv2plug.in/ns/lv2core#";
const juce::String groups = "http://lv2plug.in/ns/ext/port-groups#";
} // namespace

TEST (Lv2Description, TheBuildPublishesEveryModuleUnderItsOwnUri)
{
    juce::StringArray expected;
    for (const auto& bundle : builtBundles())
        expected.add (bundle.lv2Uri);
    expected.sort (false);

    auto listed = juce::StringArray::fromLines (runLilvTool (HALVEK_LV2LS).trim());
    listed.sort (false);
    EXPECT_EQ (listed, expected);
}

TEST (Lv2Description, EachModuleShowsItsNamePortsLatencyAndEditor)
{
    struct ExpectedPort
    {
        const char* symbol;
        const char* name;
        juce::String kind, direction, designation;
    };

    const ExpectedPort audioPorts[] = {
        { "audio_in_1", "Audio In 1", lv2 + "AudioPort", lv2 + "InputPort", groups + "left" },
        { "audio_in_2", "Audio In 2", lv2 + "AudioPort", lv2 + "InputPort", groups + "right" },
        { "audio_out_1", "Audio Out 1", lv2 + "AudioPort", lv2 + "OutputPort", groups + "left" },
        { "audio_out_2", "Audio Out 2", lv2 + "AudioPort", lv2 + "OutputPort", groups + "right" },
    };

    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto info = runLilvTool (HALVEK_LV2INFO, bundle.lv2Uri);

        // The plug-in's own lines, then one block per port.
        const auto header = fieldsOf (info.upToFirstOccurrenceOf ("\tPort 0:", false, false));
        EXPECT_TRUE (has (header, "Name", bundle.pluginName)) << info;
        EXPECT_TRUE (has (header, "Author", "Halvek"));
        EXPECT_TRUE (has (header, "Class", "Plugin")) << "an effect, not an instrument";

        // The editor, as the X11 UI from the plug-in's own binary.
        const auto uiUri = juce::String (bundle.lv2Uri) + ":UI";
        EXPECT_TRUE (has (header, "UIs", uiUri)) << info;
        EXPECT_TRUE (has (header, "Class", "http://lv2plug.in/ns/extensions/ui#X11UI"));

        std::map<juce::String, std::multimap<juce::String, juce::String>> ports;
        for (int index = 0; info.contains ("\tPort " + juce::String (index) + ":"); ++index)
        {
            const auto block = info.fromFirstOccurrenceOf ("\tPort " + juce::String (index) + ":", false, false)
                                   .upToFirstOccurrenceOf ("\tPort " + juce::String (index + 1) + ":", false, false);
            const auto fields = fieldsOf (block);
            const auto symbol = fields.find ("Symbol");
            ASSERT_NE (symbol, fields.end()) << block;
            ports[symbol->second] = fields;
            ports[symbol->second].emplace ("Index", juce::String (index));
        }

        for (const auto& expected : audioPorts)
        {
            SCOPED_TRACE (expected.symbol);
            ASSERT_EQ (ports.count (expected.symbol), 1u);
            const auto& port = ports[expected.symbol];
            EXPECT_TRUE (has (port, "Name", expected.name));
            EXPECT_TRUE (has (port, "Type", expected.kind));
            EXPECT_TRUE (has (port, "Type", expected.direction));
            EXPECT_TRUE (has (port, "Designation", expected.designation));
        }

        // Hosts delay the other tracks by what this port reports: it must be the one lilv names for latency.
        ASSERT_EQ (ports.count ("latency"), 1u);
        const auto& latency = ports["latency"];
        EXPECT_TRUE (has (latency, "Type", lv2 + "OutputPort"));
        EXPECT_TRUE (has (latency, "Type", lv2 + "ControlPort"));
        EXPECT_TRUE (has (latency, "Designation", lv2 + "latency"));
        EXPECT_TRUE (has (latency, "Properties", lv2 + "reportsLatency"));
        EXPECT_TRUE (has (header, "Has latency", "yes, reported by port " + latency.find ("Index")->second));
    }
}

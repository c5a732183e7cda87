/*
 * Writes a user preset as two Turtle texts and reads it back by plain text search, not with a
 * Turtle parser. Reading therefore depends on the exact spacing that write puts down, and both
 * sides build the plug-in statement with appliesTo. Only the preset text is read back; read never
 * opens the manifest.
 */
#include "Lv2PresetBundle.h"

namespace halvek
{
namespace
{
    const juce::String presetFileName = "preset.ttl";

    juce::String quoted (const juce::String& text)
    {
        // Backslashes are doubled first; done second, the ones added before quotes would be
        // doubled too.
        return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
    }

    /** The text of the first string literal after the marker, unescaped; none without one. */
    std::optional<juce::String> literalAfter (const juce::String& turtle, const juce::String& marker)
    {
        const auto start = turtle.indexOf (marker);
        if (start < 0)
            return std::nullopt;

        juce::String text;
        for (auto i = start + marker.length(); i < turtle.length(); ++i)
        {
            auto c = turtle[i];
            if (c == '"')
                return text;
            // The character after a backslash is taken as it stands, so an escaped quote joins the
            // text instead of ending it. This undoes what quoted does.
            if (c == '\\' && ++i < turtle.length())
                c = turtle[i];
            text += juce::String::charToString (c);
        }
        return std::nullopt;
    }

    juce::String presetUri (const ModuleIdentity& module, const juce::String& label)
    {
        // Escaping keeps spaces and the like out of the URI: the label My Tape ends it with
        // My%20Tape.
        return module.lv2Uri() + "/presets/user/" + juce::URL::addEscapeChars (label, false);
    }

    juce::String appliesTo (const ModuleIdentity& module)
    {
        return "lv2:appliesTo <" + module.lv2Uri() + ">";
    }

    const juce::String prefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                  "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                  "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                  "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n";
} // namespace

bool Lv2PresetBundle::write (const juce::File& bundle, const ModuleIdentity& module, const juce::String& label,
                             const juce::MemoryBlock& processorState)
{
    const auto uri = presetUri (module, label);
    const auto manifest = prefixes + "<" + uri + ">\n\ta pset:Preset ;\n\t" + appliesTo (module) + " ;\n\trdfs:label "
                        + quoted (label) + " ;\n\trdfs:seeAlso <" + presetFileName + "> .\n";
    // The ports as our factory presets set them: the plug-in on, not free-wheeling.
    const auto preset = prefixes + "<" + uri + ">\n\ta pset:Preset ;\n\trdfs:label " + quoted (label) + " ;\n\t"
                      + appliesTo (module) + " ;\n"
                      + "\tlv2:port [\n\t\tlv2:symbol \"enabled\" ;\n\t\tpset:value 1.0\n"
                      + "\t] , [\n\t\tlv2:symbol \"freeWheeling\" ;\n\t\tpset:value 0.0\n\t] ;\n"
                      + "\tstate:state [\n\t\t<" + module.lv2Uri() + ":StateString> "
                      + quoted (processorState.toBase64Encoding()) + "\n\t] .\n";

    // The manifest goes last, so it is written only once the preset it points to has been. A
    // failure returns false and leaves in the folder whatever was already written.
    return bundle.createDirectory().wasOk() && bundle.getChildFile (presetFileName).replaceWithText (preset)
        && bundle.getChildFile ("manifest.ttl").replaceWithText (manifest);
}

std::optional<Lv2PresetBundle::Contents> Lv2PresetBundle::read (const juce::File& bundle, const ModuleIdentity& module)
{
    const auto turtle = bundle.getChildFile (presetFileName).loadFileAsString();
    // The closing bracket is part of the search, so a longer URI that merely starts with this
    // module's does not match.
    if (! turtle.contains (appliesTo (module)))
        return std::nullopt;

    const auto label = literalAfter (turtle, "rdfs:label \"");
    const auto state = literalAfter (turtle, "<" + module.lv2Uri() + ":StateString> \"");
    if (! label.has_value() || ! state.has_value())
        return std::nullopt;

    juce::MemoryBlock processorState;
    // This is JUCE's own encoding, with the byte count before a dot, not standard Base64. An empty
    // block decodes without error, hence the second test.
    if (! processorState.fromBase64Encoding (*state) || processorState.isEmpty())
        return std::nullopt;
    return Contents { *label, processorState };
}
} // namespace halvek

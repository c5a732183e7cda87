#include "PresetName.h"

namespace halvek
{
juce::String PresetName::problemWith (const juce::String& name)
{
    if (name.trim().isEmpty())
        return "A preset needs a name.";
    if (name != name.trim())
        return "A preset's name cannot start or end with a space.";
    if (name.startsWithChar ('.'))
        return "A preset's name cannot start with a dot.";
    if (name.length() > maximumLength)
        return "A preset's name can have at most " + juce::String (maximumLength) + " characters.";
    // Characters that some system does not allow in a file's name, and control characters.
    for (const auto c : name)
        if (c < 0x20 || c == 0x7f || juce::String ("/\\:*?\"<>|").containsChar (c))
            return "A preset's name cannot contain " + (c < 0x20 || c == 0x7f ? juce::String ("control characters")
                                                                              : "\"" + juce::String::charToString (c) + "\"")
                 + ".";
    return {};
}
} // namespace halvek

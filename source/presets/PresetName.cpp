/*
 * Checks a preset name against a chain of rules and returns the message of the first one it
 * breaks, so the order of the tests decides what the user reads. The rules are the same on every
 * platform.
 */
#include "PresetName.h"

namespace halvek
{
namespace
{
    // Windows opens a device for these, whatever follows the first dot.
    bool isReservedOnWindows (const juce::String& name)
    {
        // Only the part before the first dot counts, without regard to case: "con.backup" gives
        // CON and is refused.
        const auto stem = name.upToFirstOccurrenceOf (".", false, false).trim().toUpperCase();
        if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
            return true;
        // COM1 to COM9 and LPT1 to LPT9 are refused; COM0 and COM10 pass.
        return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
               && juce::CharacterFunctions::isDigit (stem[3]) && stem[3] != '0';
    }
} // namespace

juce::String PresetName::problemWith (const juce::String& name)
{
    if (name.trim().isEmpty())
        return "A preset needs a name.";
    if (name != name.trim())
        return "A preset's name cannot start or end with a space.";
    if (name.startsWithChar ('.'))
        return "A preset's name cannot start with a dot.";
    // Windows drops a trailing dot from a file's name, so the file would not keep the name given.
    if (name.endsWithChar ('.'))
        return "A preset's name cannot end with a dot.";
    if (isReservedOnWindows (name))
        return "\"" + name + "\" is a name Windows keeps for itself.";
    // The length counts characters, not the bytes of their UTF-8 form.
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

/*
 * Finds a plug-in's parameter by ID or name and sets it from text a user typed, such as "gain=-6.5
 * dB". applySetting splits the text and looks the parameter up; normalisedValueForText checks
 * word, number, unit and range and yields the 0 to 1 value that setParameterFromText then hands to
 * the plug-in. A refusal at any of these steps leaves the parameter as it was and puts the reason
 * in `problem`. Ranges and units are worked out from the texts the parameter shows, because the
 * host has no other view of them.
 */
#include "ParameterAccess.h"

#include "NumberText.h"

#include <ParameterIds.h>

#include <cmath>

namespace halvek::host
{
namespace
{
// The number stays text so that the plug-in's own parser can read it later; the unit is empty when
// nothing follows the number.
struct Reading
{
    juce::String number, unit;
};

/** Splits "-6.5 dB" into its number and what follows; empty unless the text starts with a plain decimal number.
    JUCE's own parser reads "bogus" as 0, so the syntax is checked here first. */
std::optional<Reading> readNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Moves `at` past the digits and returns how many there were. Indexing a juce::String at its
    // length gives a null character, so the scan stops at the end without a length test.
    const auto skipDigits = [&trimmed] (int& at) {
        const int start = at;
        while (juce::CharacterFunctions::isDigit (trimmed[at]))
            ++at;
        return at - start;
    };

    int end = 0;
    if (trimmed[end] == '+' || trimmed[end] == '-')
        ++end;

    int digits = skipDigits (end);
    if (trimmed[end] == '.')
    {
        ++end;
        // Digits on both sides of the point count together, so "5." and ".5" are numbers while "."
        // and "-" are not.
        digits += skipDigits (end);
    }

    if (digits == 0)
        return {};

    // An "e" belongs to the number only when digits follow: "2e3 Hz" splits into "2e3" and "Hz",
    // but "3 e" and "3em" keep the 3 and leave the rest as unit.
    if (trimmed[end] == 'e' || trimmed[end] == 'E')
    {
        int exponent = end + 1;
        if (trimmed[exponent] == '+' || trimmed[exponent] == '-')
            ++exponent;
        if (skipDigits (exponent) > 0)
            end = exponent;
    }

    return Reading { withBoundedExponents (trimmed.substring (0, end)), trimmed.substring (end).trim() };
}

/** The units a user may type after a number: the parameter's label, a unit its name announces ("Input (dB)")
    and one its own text form carries. */
juce::StringArray unitsOf (const juce::AudioProcessorParameter& parameter)
{
    // The label goes in first because describeRange shows the first unit of the list.
    juce::StringArray units { parameter.getLabel().trim() };

    if (const auto name = parameter.getName (256).trim(); name.endsWithChar (')'))
        units.add (name.fromLastOccurrenceOf ("(", false, false).dropLastCharacters (1).trim());

    // A default that reads "0.0 dB" adds "dB"; one that reads "Off" has no number and adds
    // nothing.
    if (const auto shown = readNumber (parameter.getText (parameter.getDefaultValue(), 64)))
        units.add (shown->unit);

    units.removeEmptyStrings();
    // Ignores case and keeps the first spelling, so an error message does not offer "dB or db".
    units.removeDuplicates (true);
    return units;
}

juce::String textAt (const juce::AudioProcessorParameter& parameter, float normalised)
{
    return parameter.getText (normalised, 64).trim();
}
} // namespace

juce::String parameterId (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
        return hosted->getParameterID();

    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->paramID;

    return {};
}

// The hash is made unsigned before it becomes text: a hash of -1 turns into 2147483647, not a
// number with a minus sign.
juce::String vst3ParameterId (const juce::String& pluginParameterId)
{
    // The VST3 wrapper publishes each ID as its string hash with the top bit cleared.
    return juce::String (static_cast<juce::uint32> (pluginParameterId.hashCode()) & 0x7fffffffu);
}

juce::String clapParameterId (const juce::String& pluginParameterId)
{
    // Our CLAP plug-ins number their parameters from a table of their own.
    const auto id = halvek::clap::clapIdOf (pluginParameterId.toRawUTF8());
    // An ID of 0 counts as no entry and becomes an empty string, which findParameter tests for.
    return id != 0 ? juce::String (id) : juce::String();
}

// All IDs are tried before any name, so a parameter's ID wins over another parameter's identical
// name. IDs must match in letter case, names need not, and among equal names the first is taken.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& idOrName)
{
    // LV2 names a parameter by a URI: the plug-in's, a colon and the ID.
    const auto clapId = clapParameterId (idOrName);
    // The test for an empty clapId matters: without it, a parameter that has no ID would match any
    // text the CLAP table does not know.
    for (auto* parameter : plugin.getParameters())
        if (const auto id = parameterId (*parameter); id == idOrName || id == vst3ParameterId (idOrName)
                                                      || (clapId.isNotEmpty() && id == clapId) || id.endsWith (":" + idOrName))
            return parameter;

    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256).equalsIgnoreCase (idOrName))
            return parameter;

    return nullptr;
}

// Decides whether on and off are accepted and how the range is described. A choice between two
// named values counts as a switch as well; one of three does not.
bool isSwitch (const juce::AudioProcessorParameter& parameter)
{
    // A hosted VST3 parameter never says it is boolean; two steps is how the host knows.
    return parameter.isBoolean() || (parameter.isDiscrete() && parameter.getNumSteps() == 2);
}

juce::String describeRange (const juce::AudioProcessorParameter& parameter)
{
    if (isSwitch (parameter))
        return textAt (parameter, 0.0f) + " or " + textAt (parameter, 1.0f);

    const auto units = unitsOf (parameter);
    return textAt (parameter, 0.0f) + " to " + textAt (parameter, 1.0f) + (units.isEmpty() ? "" : " " + units[0]);
}

// Returns the value on the parameter's 0 to 1 scale without setting anything; `problem` is written
// only when none is returned.
std::optional<float> normalisedValueForText (const juce::AudioProcessorParameter& parameter, const juce::String& text,
                                             juce::String& problem)
{
    const auto trimmed = text.trim();

    if (isSwitch (parameter))
    {
        // The plug-in's own words for both states come last, so on, off, 1 and 0 mean the same for
        // every switch. With states "Low" and "High", "high" gives 1.
        for (const auto& [word, value] : { std::pair { juce::String ("on"), 1.0f }, { juce::String ("off"), 0.0f },
                                           { juce::String ("1"), 1.0f }, { juce::String ("0"), 0.0f },
                                           { textAt (parameter, 1.0f), 1.0f }, { textAt (parameter, 0.0f), 0.0f } })
            if (trimmed.equalsIgnoreCase (word))
                return value;

        problem = "expected on or off";
        return {};
    }

    const auto reading = readNumber (trimmed);

    if (! reading.has_value())
    {
        problem = "expected a number from " + describeRange (parameter);
        return {};
    }

    // The unit may be left out, and its case does not matter. "3 kHz" for a parameter in Hz is
    // refused here, where dropping the unit would have set 3 Hz.
    if (const auto units = unitsOf (parameter); reading->unit.isNotEmpty() && ! units.contains (reading->unit, true))
    {
        problem = units.isEmpty() ? "expected a number without a unit, not \"" + reading->unit + "\""
                                  : "expected " + units.joinIntoString (" or ") + ", not \"" + reading->unit + "\"";
        return {};
    }

    // The host cannot see the plug-in's range, only the values its ends read as.
    const auto low = readNumber (textAt (parameter, 0.0f));
    const auto high = readNumber (textAt (parameter, 1.0f));
    const double value = reading->number.getDoubleValue();

    // Skipped when either end reads as a word, such as "Off"; the parameter's own parser then
    // decides alone.
    if (low.has_value() && high.has_value())
    {
        const double atLow = low->number.getDoubleValue(), atHigh = high->number.getDoubleValue();
        // Some parameters read higher at 0 than at 1, so the ends are sorted before comparing.
        const double lowest = juce::jmin (atLow, atHigh), highest = juce::jmax (atLow, atHigh);

        if (value < lowest || value > highest)
        {
            problem = "outside " + describeRange (parameter);
            return {};
        }
    }

    // Only the number is passed on, as its unit has been checked above.
    const auto normalised = parameter.getValueForText (reading->number);

    // NaN would slip through both comparisons, so it needs the isfinite test.
    if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
    {
        problem = "the plug-in does not read it";
        return {};
    }

    return normalised;
}

bool setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text, juce::String& problem)
{
    const auto normalised = normalisedValueForText (parameter, text, problem);

    if (! normalised.has_value())
        return false;

    // The gesture brackets the change so that listeners see one complete edit, as when a user
    // moves a control.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (*normalised);
    parameter.endChangeGesture();
    return true;
}

// For callers that only need to know whether it worked.
bool setParameterFromText (juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    juce::String ignored;
    return setParameterFromText (parameter, text, ignored);
}

// Returns the parameter it set, or null with the reason in `problem`.
juce::AudioProcessorParameter* applySetting (juce::AudioPluginInstance& plugin, const juce::String& setting,
                                             juce::String& problem)
{
    if (! setting.containsChar ('='))
    {
        problem = "expected ID=VALUE, not \"" + setting + "\"";
        return nullptr;
    }

    // Splits at the first "=", so any later one stays in the value. The value is left untrimmed
    // here because normalisedValueForText trims it.
    const auto key = setting.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = setting.fromFirstOccurrenceOf ("=", false, false);
    auto* parameter = findParameter (plugin, key);

    if (parameter == nullptr)
    {
        problem = plugin.getName() + " has no parameter \"" + key + "\" (--info lists them)";
        return nullptr;
    }

    // The inner reason is wrapped with key and value, giving for instance: cannot set gain to
    // "99": outside -12 to 12 dB.
    if (juce::String why; ! setParameterFromText (*parameter, text, why))
    {
        problem = "cannot set " + key + " to \"" + text.trim() + "\": " + why;
        return nullptr;
    }

    return parameter;
}
} // namespace halvek::host

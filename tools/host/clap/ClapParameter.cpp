/*
 * Keeps one parameter's value as an atomic double in the plug-in's plain range and converts to and
 * from JUCE's 0..1 at the edges. A value set by the host is stored and marked pending until
 * takePendingValue() collects it. A value from the plug-in is stored and announced to listeners
 * without the mark, so it is not echoed back.
 */
#include "ClapParameter.h"

#include <cmath>

namespace halvek::host::clap
{
ClapParameter::ClapParameter (const clap_plugin& clapPlugin, const clap_plugin_params& paramsExtension,
                              const clap_param_info& parameterInfo)
    : plugin (clapPlugin), params (paramsExtension), info (parameterInfo), plain (parameterInfo.default_value)
{
    // `plain` starts at the default; this replaces it if the plug-in reports something else.
    refreshFromPlugin (false);
}

std::optional<double> ClapParameter::takePendingValue() noexcept
{
    // Clearing the flag before reading matters: a setValue() that lands in between raises it
    // again, so its value goes out now, next time or both, but is not lost. Several sets between
    // two calls yield just the latest value.
    if (! pending.exchange (false))
        return {};
    return plain.load();
}

void ClapParameter::adoptFromPlugin (double plainValue)
{
    plain.store (plainValue);
    sendValueChangedMessageToListeners (getValue());
}

void ClapParameter::refreshFromPlugin (bool withInfo)
{
    if (withInfo)
    {
        // Looks the parameter up by id, as a rescan may have moved its index. If the id is gone,
        // the old info stays.
        const auto count = params.count (&plugin);
        for (uint32_t i = 0; i < count; ++i)
            if (clap_param_info fresh {}; params.get_info (&plugin, i, &fresh) && fresh.id == info.id)
                info = fresh;
    }

    // An unchanged value is skipped, which spares listeners a needless notification.
    if (double value = 0.0; params.get_value (&plugin, info.id, &value) && value != plain.load())
        adoptFromPlugin (value);
}

double ClapParameter::plainFor (float normalised) const noexcept
{
    // With a range of -12 to 12, 0.75 gives -12 + 24 * 0.75 = 6. A stepped 0 to 3 at 0.5 gives
    // 1.5, rounded to 2.
    const auto value = info.min_value + (info.max_value - info.min_value) * static_cast<double> (juce::jlimit (0.0f, 1.0f, normalised));
    return isStepped() ? std::round (value) : value;
}

float ClapParameter::normalisedFor (double value) const noexcept
{
    const auto span = info.max_value - info.min_value;
    // An empty range maps to 0 and avoids a division by zero; values outside the range are clamped
    // to its ends.
    return span > 0.0 ? static_cast<float> (juce::jlimit (0.0, 1.0, (value - info.min_value) / span)) : 0.0f;
}

float ClapParameter::getValue() const
{
    return normalisedFor (plain.load());
}

void ClapParameter::setValue (float newValue)
{
    // Value first, flag second: takePendingValue() must not see the flag before the new value is
    // in place.
    plain.store (plainFor (newValue));
    pending.store (true);
}

float ClapParameter::getDefaultValue() const
{
    return normalisedFor (info.default_value);
}

juce::String ClapParameter::getName (int maximumStringLength) const
{
    return juce::String::fromUTF8 (info.name).substring (0, maximumStringLength);
}

juce::String ClapParameter::getText (float normalisedValue, int maximumStringLength) const
{
    const auto value = plainFor (normalisedValue);
    char text[CLAP_NAME_SIZE] {};
    // The plug-in's own wording is preferred; if it declines, the plain number is shown.
    if (params.value_to_text (&plugin, info.id, value, text, sizeof (text)))
        return juce::String::fromUTF8 (text).substring (0, maximumStringLength);
    return juce::String (value).substring (0, maximumStringLength);
}

float ClapParameter::getValueForText (const juce::String& text) const
{
    if (double value = 0.0; params.text_to_value (&plugin, info.id, text.toRawUTF8(), &value))
        return normalisedFor (value);
    return normalisedFor (text.getDoubleValue());
}

int ClapParameter::getNumSteps() const
{
    // Both ends count: a stepped 0 to 3 has 3 + 1 = 4 steps.
    return isStepped() ? static_cast<int> (std::lround (info.max_value - info.min_value)) + 1
                       : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool ClapParameter::isDiscrete() const
{
    return isStepped();
}

bool ClapParameter::isBoolean() const
{
    return isStepped() && getNumSteps() == 2;
}

bool ClapParameter::isAutomatable() const
{
    return (info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0;
}
} // namespace halvek::host::clap

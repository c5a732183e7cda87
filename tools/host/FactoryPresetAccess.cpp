/*
 * Looks up a plug-in's preset by name and writes its stored values through the same text route a
 * user's typing takes, so ranges and switch words are checked alike.
 */
#include "host/FactoryPresetAccess.h"

#include "host/ParameterAccess.h"

namespace halvek::host
{
std::optional<FactoryPreset> findFactoryPreset (const juce::String& pluginName, const juce::String& presetName)
{
    for (auto& preset : factoryPresetsFor (pluginName.toStdString()))
        if (presetName.equalsIgnoreCase (juce::String::fromUTF8 (preset.name.c_str())))
            return preset;
    return {};
}

bool applyFactoryPreset (juce::AudioPluginInstance& plugin, const FactoryPreset& preset, juce::String& problem)
{
    const auto presetName = juce::String::fromUTF8 (preset.name.c_str());
    // Settings go in one after another and the first failure stops the loop, leaving those before
    // it applied.
    for (const auto& setting : preset.settings)
    {
        auto* parameter = findParameter (plugin, setting.parameterId);
        if (parameter == nullptr)
        {
            problem = plugin.getName() + " has no parameter " + setting.parameterId + " for its preset " + presetName;
            return false;
        }

        // A switch is matched against words, so 0.7 goes in as on and exactly 0.5 as off.
        const auto text = isSwitch (*parameter) ? juce::String (setting.value > 0.5f ? "on" : "off")
                                                : juce::String (setting.value);
        if (juce::String why; ! setParameterFromText (*parameter, text, why))
        {
            problem = "the preset " + presetName + " cannot set " + setting.parameterId + " to " + text + ": " + why;
            return false;
        }
    }
    return true;
}
} // namespace halvek::host

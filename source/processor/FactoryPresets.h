#pragma once

#include <string>
#include <vector>

namespace halvek
{
/** One parameter of a preset, by its ID, at its plain value (switches 0 or 1). */
struct PresetSetting
{
    std::string parameterId;
    float value;
};

/** A complete setting of one module: every one of its parameters. */
struct FactoryPreset
{
    std::string name, description;
    std::vector<PresetSetting> settings;
};

/** The factory presets of the plug-in of that name ("Halvek Vantry Glisk"), in menu order; none for any
    other name. */
std::vector<FactoryPreset> factoryPresetsFor (const std::string& pluginName);

/** A preset's name as the last part of its LV2 URI and its file there: lower case, words joined by hyphens. */
std::string presetSlug (const std::string& presetName);
} // namespace halvek

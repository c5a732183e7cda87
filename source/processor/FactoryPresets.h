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

/** The plug-in names that have factory presets, one per module. */
std::vector<std::string> modulesWithFactoryPresets();
} // namespace halvek

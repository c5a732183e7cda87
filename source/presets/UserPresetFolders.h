#pragma once

#include "ModuleIdentity.h"

namespace halvek
{
/** Where hosts look for a user's presets of one module: the per-user VST3 presets folder of the plug-in, and the
    per-user LV2 folder that holds a bundle for each preset. */
struct UserPresetFolders
{
    juce::File vst3;
    juce::File lv2;

    static UserPresetFolders forUser (const ModuleIdentity& module);
};
} // namespace halvek

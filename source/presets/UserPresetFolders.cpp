/*
 * Composes the two per-user preset paths for the platform being built; it neither creates the
 * folders nor checks that they exist.
 */
#include "UserPresetFolders.h"

namespace halvek
{
UserPresetFolders UserPresetFolders::forUser (const ModuleIdentity& module)
{
    using Location = juce::File::SpecialLocationType;
#if JUCE_WINDOWS
    const auto vst3Presets = juce::File::getSpecialLocation (Location::userDocumentsDirectory).getChildFile ("VST3 Presets");
    const auto lv2 = juce::File::getSpecialLocation (Location::userApplicationDataDirectory).getChildFile ("LV2");
#elif JUCE_MAC
    const auto library = juce::File::getSpecialLocation (Location::userHomeDirectory).getChildFile ("Library/Audio");
    const auto vst3Presets = library.getChildFile ("Presets");
    const auto lv2 = library.getChildFile ("Plug-Ins/LV2");
#else
    const auto home = juce::File::getSpecialLocation (Location::userHomeDirectory);
    const auto vst3Presets = home.getChildFile (".vst3/presets");
    const auto lv2 = home.getChildFile (".lv2");
#endif
    // Only the VST3 path gets subfolders, ending in Halvek and then the plug-in's name. The LV2
    // folder is returned as it stands, because bundles lie directly in it.
    return { vst3Presets.getChildFile ("Halvek").getChildFile (module.pluginName), lv2 };
}
} // namespace halvek

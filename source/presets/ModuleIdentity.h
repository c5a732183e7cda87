#pragma once

#include <juce_core/juce_core.h>

namespace halvek
{
/** What hosts know a module by: its name, its four-letter plug-in code and the slug of its LV2 URI; and the
    root of the processor's state block, which tells one module's state from another's. */
struct ModuleIdentity
{
    int variant;
    const char* pluginName;
    const char* pluginCode;
    const char* slug;
    const char* stateRoot;

    /** The 32 hexadecimal digits a .vstpreset names the module's VST3 component by. */
    juce::String vst3ClassId() const;

    juce::String lv2Uri() const;
};

/** The module built with this variant index; throws std::invalid_argument for any other index. */
const ModuleIdentity& moduleIdentityFor (int variant);

/** The module of that plug-in name, if it is one of ours. */
const ModuleIdentity* moduleIdentityNamed (const juce::String& pluginName);
} // namespace halvek

#pragma once

#include "ModuleIdentity.h"

#include <optional>

namespace halvek
{
/** A user preset as an LV2 bundle of its own, as LV2 hosts save theirs: a manifest naming the preset and the
    plug-in it applies to, and the preset with the state as our LV2 modules store it (the processor's block in
    the framework's text encoding). */
struct Lv2PresetBundle
{
    struct Contents
    {
        juce::String label;
        juce::MemoryBlock processorState;
    };

    /** Writes the bundle's two files into the folder, made if need be. */
    static bool write (const juce::File& bundle, const ModuleIdentity& module, const juce::String& label,
                       const juce::MemoryBlock& processorState);

    /** The preset, if the bundle holds one of this module that can be read. */
    static std::optional<Contents> read (const juce::File& bundle, const ModuleIdentity& module);
};
} // namespace halvek

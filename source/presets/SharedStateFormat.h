#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace halvek
{
/** The bytes our VST3 modules give a host for their state, so that a state saved in one format loads in the
    other: the processor's block, then the framework's private data (the host bypass), its size and a marker. */
struct SharedStateFormat
{
    static juce::MemoryBlock join (const juce::MemoryBlock& processorState, bool bypassed);

    struct Parts
    {
        juce::MemoryBlock processorState;
        std::optional<bool> bypassed;
    };

    /** A state written by join or by a VST3 module; bytes without the marker are all the processor's. None when
        the marker is there but the sizes before it do not fit. */
    static std::optional<Parts> split (const juce::MemoryBlock& state);
};
} // namespace halvek

#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace halvek
{
/** A .vstpreset file as VST3 hosts read it: a header naming the component's class, the component's state and an
    empty controller state (our controller keeps nothing of its own), then the list of chunks. */
struct Vst3PresetFile
{
    static juce::MemoryBlock write (const juce::String& classId, const juce::MemoryBlock& componentState);

    struct Contents
    {
        juce::String classId;
        juce::MemoryBlock componentState;
    };

    /** The class the file names and the component's state, if the bytes are such a file. */
    static std::optional<Contents> read (const juce::MemoryBlock& file);

    /** The component's state, if the bytes are such a file for that class. */
    static std::optional<juce::MemoryBlock> read (const juce::MemoryBlock& file, const juce::String& classId);
};
} // namespace halvek

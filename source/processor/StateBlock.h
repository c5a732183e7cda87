#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek
{
/** The saved-state block: "VC2!", the XML length, single-line XML and a zero byte. */
struct StateBlock
{
    static void write (const juce::ValueTree& state, juce::MemoryBlock& destination);

    /** The XML inside a block, or null for anything that is not a complete, well-formed block. */
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
};
} // namespace halvek

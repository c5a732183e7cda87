/*
 * Joins and splits a state block whose framing sits at the end, so split works backwards from the
 * marker to the size, the private data and the processor's block. In order, the bytes are the
 * processor's block, eight zero bytes, the private tree, its size in eight bytes and the marker.
 */
#include "SharedStateFormat.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstring>

namespace halvek
{
namespace
{
    constexpr char marker[] = "JUCEPrivateData";
    // Leaves out the terminating null, which is not written either.
    constexpr size_t markerSize = sizeof (marker) - 1;
    const juce::Identifier bypassProperty { "Bypass" };
} // namespace

juce::MemoryBlock SharedStateFormat::join (const juce::MemoryBlock& processorState, bool bypassed)
{
    juce::MemoryOutputStream out;
    out.write (processorState.getData(), processorState.getSize());
    // Zeros first, so that a reader that knows nothing of what follows stops at them.
    out.writeInt64 (0);

    const auto privateStart = out.getPosition();
    juce::ValueTree privateData (marker);
    privateData.setProperty (bypassProperty, bypassed, nullptr);
    privateData.writeToStream (out);

    // The size covers the tree alone, not the zeros before it or these eight bytes; split relies
    // on that.
    out.writeInt64 (static_cast<juce::int64> (out.getPosition() - privateStart));
    out.write (marker, markerSize);
    return out.getMemoryBlock();
}

std::optional<SharedStateFormat::Parts> SharedStateFormat::split (const juce::MemoryBlock& state)
{
    const auto* bytes = static_cast<const char*> (state.getData());
    const auto size = state.getSize();

    if (size < markerSize + 2 * sizeof (juce::int64) || std::memcmp (bytes + size - markerSize, marker, markerSize) != 0)
        return Parts { state, std::nullopt };

    juce::uint64 privateSize = 0;
    std::memcpy (&privateSize, bytes + size - markerSize - sizeof (privateSize), sizeof (privateSize));
    // writeInt64 stores little-endian, whatever the machine.
    privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

    const auto framing = markerSize + 2 * sizeof (juce::int64);

    // The first size test keeps this subtraction from wrapping, and this one does the same for the
    // offsets below.
    if (privateSize > size - framing)
        return std::nullopt;

    // For 100 bytes with a private size of 40, the tree starts at 100 - 15 - 8 - 40 = 37 and the
    // processor's block is the first 29 bytes.
    const auto privateStart = size - markerSize - sizeof (juce::int64) - privateSize;
    const auto processorSize = privateStart - sizeof (juce::int64);
    const auto privateData = juce::ValueTree::readFromData (bytes + privateStart, static_cast<size_t> (privateSize));

    // Stays empty when the tree has no such property, which callers can tell from a stored false.
    std::optional<bool> bypassed;
    if (privateData.hasProperty (bypassProperty))
        bypassed = static_cast<bool> (privateData.getProperty (bypassProperty));

    return Parts { juce::MemoryBlock (bytes, processorSize), bypassed };
}
} // namespace halvek

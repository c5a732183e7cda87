/*
 * Packs a component state into the .vstpreset layout and takes it out again. The writer lays out
 * header, component state and chunk list in one pass, working out the list's offset beforehand.
 * The reader follows that offset to the list and looks for the component's entry, checking each
 * offset and size against the file's real length before using it, since the bytes may come from
 * elsewhere.
 */
#include "Vst3PresetFile.h"

namespace halvek
{
namespace
{
    constexpr size_t classIdSize = 32;
    // 48 bytes: the "VST3" mark, the version, the class ID and the offset of the chunk list.
    constexpr juce::int64 headerSize = 4 + 4 + classIdSize + 8;
    constexpr int formatVersion = 1;

    void writeChunkEntry (juce::MemoryOutputStream& out, const char* id, juce::int64 offset, juce::int64 size)
    {
        out.write (id, 4);
        out.writeInt64 (offset);
        out.writeInt64 (size);
    }

    bool idIs (juce::MemoryInputStream& in, const char* id)
    {
        char read[4] {};
        return in.read (read, 4) == 4 && std::memcmp (read, id, 4) == 0;
    }
} // namespace

juce::MemoryBlock Vst3PresetFile::write (const juce::String& classId, const juce::MemoryBlock& componentState)
{
    jassert (classId.length() == static_cast<int> (classIdSize));
    const auto componentSize = static_cast<juce::int64> (componentState.getSize());
    // For a state of 100 bytes the list starts at 48 + 100 = 148. The list takes 8 + 2 * 20 = 48
    // bytes, so the file is 196 long.
    const auto listOffset = headerSize + componentSize;

    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (formatVersion);
    out.write (classId.toRawUTF8(), classIdSize);
    out.writeInt64 (listOffset);
    out.write (componentState.getData(), componentState.getSize());

    out.write ("List", 4);
    out.writeInt (2);
    writeChunkEntry (out, "Comp", headerSize, componentSize);
    writeChunkEntry (out, "Cont", listOffset, 0);
    return out.getMemoryBlock();
}

std::optional<juce::MemoryBlock> Vst3PresetFile::read (const juce::MemoryBlock& file, const juce::String& classId)
{
    auto contents = read (file);
    return contents.has_value() && contents->classId == classId ? std::optional (std::move (contents->componentState))
                                                                : std::nullopt;
}

std::optional<Vst3PresetFile::Contents> Vst3PresetFile::read (const juce::MemoryBlock& file)
{
    juce::MemoryInputStream in (file, false);
    const auto fileSize = static_cast<juce::int64> (file.getSize());

    // These reads also move the stream on, so their order is the order of the fields. Later
    // versions are accepted.
    if (fileSize < headerSize || ! idIs (in, "VST3") || in.readInt() < formatVersion)
        return std::nullopt;

    char id[classIdSize] {};
    in.read (id, classIdSize);
    const juce::String classId (id, classIdSize);

    const auto listOffset = in.readInt64();
    // The 8 bytes held back leave room for the "List" mark and the entry count.
    if (listOffset < headerSize || listOffset > fileSize - 8 || ! in.setPosition (listOffset) || ! idIs (in, "List"))
        return std::nullopt;

    const auto entries = in.readInt();
    // An entry is 4 + 8 + 8 = 20 bytes. Testing what remains stops an inflated count from running
    // past the end.
    for (int i = 0; i < entries && in.getNumBytesRemaining() >= 20; ++i)
    {
        // All three fields are read even for other chunks, so that the stream stands at the next
        // entry.
        const auto isComponent = idIs (in, "Comp");
        const auto offset = in.readInt64();
        const auto size = in.readInt64();

        if (isComponent)
        {
            // Comparing size with fileSize - offset avoids the sum offset + size, which could
            // overflow.
            if (offset < headerSize || size < 0 || offset > fileSize || size > fileSize - offset)
                return std::nullopt;
            return Contents { classId, juce::MemoryBlock (static_cast<const char*> (file.getData()) + offset,
                                                          static_cast<size_t> (size)) };
        }
    }
    return std::nullopt;
}
} // namespace halvek

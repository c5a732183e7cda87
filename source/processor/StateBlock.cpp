#include "StateBlock.h"

#include <unordered_set>

namespace halvek
{
namespace
{
    constexpr juce::uint32 magic = 0x21324356;
    constexpr int headerSize = 8;

    /** JUCE's parser never returns from a processing instruction inside an element when text
        follows it, so a crafted block would hang the host; the XML we write has none past its
        declaration. */
    bool hasInstructionPastDeclaration (const juce::String& xmlText)
    {
        auto body = xmlText.trimStart();
        if (body.startsWith ("<?xml"))
            body = body.fromFirstOccurrenceOf ("?>", false, false);
        return body.contains ("<?");
    }

    /** UTF-8 as RFC 3629 defines it, up to a terminating zero. The framework's own check lets overlong
        forms through, which its XML parser then splits into names that no longer read back. */
    bool isWellFormedUtf8 (const char* text, int size)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (text);

        for (int i = 0; i < size && bytes[i] != 0;)
        {
            const auto lead = bytes[i];
            int length = 1;
            unsigned char low = 0x80, high = 0xbf;

            if (lead >= 0xc2 && lead <= 0xdf)
                length = 2;
            else if (lead >= 0xe0 && lead <= 0xef)
            {
                length = 3;
                low = lead == 0xe0 ? 0xa0 : 0x80;
                high = lead == 0xed ? 0x9f : 0xbf;
            }
            else if (lead >= 0xf0 && lead <= 0xf4)
            {
                length = 4;
                low = lead == 0xf0 ? 0x90 : 0x80;
                high = lead == 0xf4 ? 0x8f : 0xbf;
            }
            else if (lead >= 0x80)
                return false;

            if (length > size - i)
                return false;

            for (int k = 1; k < length; ++k)
            {
                const auto next = bytes[i + k];
                if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf))
                    return false;
            }

            i += length;
        }

        return true;
    }

    /** Not well-formed XML, though the parser takes it: the parameter would keep the first value and
        the saved tree the last, so the state would not survive its own save. */
    bool repeatsAnAttribute (const juce::XmlElement& element)
    {
        juce::NamedValueSet attributes;
        attributes.setFromXmlAttributes (element);
        std::unordered_set<juce::String> names;
        for (int i = 0; i < attributes.size(); ++i)
            if (! names.insert (attributes.getName (i).toString()).second)
                return true;

        for (const auto* child : element.getChildIterator())
            if (repeatsAnAttribute (*child))
                return true;
        return false;
    }
} // namespace

void StateBlock::write (const juce::ValueTree& state, juce::MemoryBlock& destination)
{
    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
    else
        destination.reset();
}

std::unique_ptr<juce::XmlElement> StateBlock::read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (length <= 0)
        return {};

    const auto textBytes = juce::jmin (static_cast<int> (length), sizeInBytes - headerSize);
    const auto* text = bytes + headerSize;

    // Malformed UTF-8 would otherwise be decoded past the data the host gave us.
    if (! isWellFormedUtf8 (text, textBytes))
        return {};

    const auto xmlText = juce::String::fromUTF8 (text, textBytes);
    if (hasInstructionPastDeclaration (xmlText))
        return {};

    auto xml = juce::parseXML (xmlText);
    return xml != nullptr && ! repeatsAnAttribute (*xml) ? std::move (xml) : nullptr;
}
} // namespace halvek

/*
 * Checks the block in which a host stores plug-in state: four magic bytes, a 32-bit length, XML
 * text and a closing zero. Helpers build blocks from a processor, from parsed XML or from raw
 * bytes, restore them and read the parameters back. Tests that must tell a refusal from a reset
 * start from movedGlisk, whose air of 0.25 and switch of 0 differ from the defaults 0 and 1. The
 * last two tests damage blocks with fixed seeds, and compare values before and after the restore.
 */
#include "PlainValues.h"

#include <gtest/gtest.h>

#include <random>

using halvek::CorvaneFinish;
using halvek::test::plainOf;
using halvek::test::setPlain;

namespace
{
// These are normalised 0..1 values in the processor's own parameter order, so two lists can be
// compared only between processors of one variant.
std::vector<float> valuesOf (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

juce::MemoryBlock saved (CorvaneFinish& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The text must be well formed: parseXML returns null for anything else and the result is
// dereferenced. Broken text goes through blockFromText instead.
juce::MemoryBlock blockFromXml (const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    return block;
}

/** A block around XML text as it stands, which JUCE's own XML writer could not produce. */
juce::MemoryBlock blockFromText (const char* xml)
{
    // strlen counts bytes, not characters, which is what the header needs for text outside ASCII.
    const auto length = std::strlen (xml);
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    // writeInt stores the low byte first, as the header requires. The length counts the closing
    // zero here, so the four bytes of <A/> give a length of 5 and a block of 13 bytes.
    out.writeInt (static_cast<int> (length + 1));
    out.write (xml, length);
    out.writeByte (0);
    return out.getMemoryBlock();
}

void restore (CorvaneFinish& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

/** A Glisk processor moved away from its defaults, so refusals and partial restores are visible. */
std::unique_ptr<CorvaneFinish> movedGlisk()
{
    auto processor = std::make_unique<CorvaneFinish> (2);
    setPlain (*processor, "air", 0.25f);
    setPlain (*processor, "glisk_enabled", 0.0f);
    return processor;
}
} // namespace

TEST (State, BlockHoldsSingleLineXmlOfTheParameterTree)
{
    CorvaneFinish processor (2);
    // The destination starts with 4096 zero bytes. If saving appended to them, the magic would not
    // be at the start and the length check would fail.
    juce::MemoryBlock block (4096, true);
    processor.getStateInformation (block);
    const auto* bytes = static_cast<const char*> (block.getData());

    // Eight header bytes and the closing zero make 9, so a larger block holds some XML. The check
    // also keeps the unsigned size - 9 below from wrapping round.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0) << "the block replaces what the destination held";

    const juce::String text = juce::String::fromUTF8 (bytes + 8, (int) block.getSize() - 9);
    EXPECT_FALSE (text.containsChar ('\n'));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "HVGlisk");
    EXPECT_EQ (xml->getNumChildElements(), 2);

    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        const auto id = child->getStringAttribute ("id");
        EXPECT_TRUE (id == "air" || id == "glisk_enabled") << id;
        // A fresh processor is saved, so these are the defaults: air at 0 and the switch on.
        EXPECT_DOUBLE_EQ (child->getDoubleAttribute ("value"), id == "air" ? 0.0 : 1.0);
    }
}

TEST (State, RoundTripRestoresEveryParameterOfEveryVariant)
{
    for (int variant : { -1, 0, 1, 2, 3, 4 })
    {
        CorvaneFinish source (variant);
        // Variants -1 to 4 give the seeds 9 to 14, so no two share a sequence. Switches get
        // exactly 0 or 1, which keeps the comparison from resting on how a value in between is
        // rounded.
        juce::Random random (variant + 10);
        for (auto* parameter : source.getParameters())
            parameter->setValueNotifyingHost (parameter->isBoolean() ? (random.nextBool() ? 1.0f : 0.0f) : random.nextFloat());

        CorvaneFinish destination (variant);
        restore (destination, saved (source));
        // Compared without tolerance: the way through plain units and decimal text has to give
        // back the very same float.
        EXPECT_EQ (valuesOf (destination), valuesOf (source)) << "variant " << variant;
    }
}

// The root tag ties a block to its variant. The restore table below expects a Glisk processor to
// refuse the tags of other variants.
TEST (State, RootTagIsTheVariantsTreeType)
{
    const std::pair<int, const char*> cases[] = { { 2, "HVGlisk" }, { 0, "HVBody" }, { 4, "HVDensity" }, { -1, "CorvaneFinish" } };

    for (const auto& [variant, tag] : cases)
    {
        CorvaneFinish processor (variant);
        const auto block = saved (processor);
        EXPECT_EQ (juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize())->getTagName(), tag);
    }
}

TEST (State, RestoresWhatTheXmlSaysAndKeepsWhatItOmits)
{
    // The two numbers are the plain values expected after restoring over 0.25 and 0. A row that
    // expects 0.25 therefore says that air was kept.
    struct Case
    {
        const char* xml;
        float air, enabled;
    };

    // The root tag matches in any case. Values beyond the range are clamped, so 1.7 gives 1 and -3
    // gives 0, and 0.4567 lands on the 0.001 step at 0.457. A child without a value gives 0, but
    // an unknown id or a foreign root changes nothing. A value that is not finite keeps the
    // current one without spoiling its neighbours. If an id comes twice the last child decides:
    // 0.5 then nan keeps 0.25, and nan then 0.5 gives 0.5.
    const Case cases[] = {
        { R"(<HVGlisk><PARAM id="air" value="0.5"/><PARAM id="glisk_enabled" value="1"/></HVGlisk>)", 0.5f, 1.0f },
        { R"(<hvglisk><PARAM id="air" value="0.5"/></hvglisk>)", 0.5f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="1.7"/></HVGlisk>)", 1.0f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="-3"/></HVGlisk>)", 0.0f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="0.4567"/></HVGlisk>)", 0.457f, 0.0f },
        { R"(<HVGlisk><PARAM id="air"/></HVGlisk>)", 0.0f, 0.0f },
        { R"(<HVGlisk><PARAM id="gain" value="9"/></HVGlisk>)", 0.25f, 0.0f },
        { R"(<HVGlisk/>)", 0.25f, 0.0f },
        { R"(<CorvaneFinish><PARAM id="air" value="0.9"/></CorvaneFinish>)", 0.25f, 0.0f },
        { R"(<HVBody><PARAM id="air" value="0.9"/></HVBody>)", 0.25f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="nan"/><PARAM id="glisk_enabled" value="1"/></HVGlisk>)", 0.25f, 1.0f },
        { R"(<HVGlisk><PARAM id="air" value="inf"/></HVGlisk>)", 0.25f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="0.5"/><PARAM id="glisk_enabled" value="-inf"/></HVGlisk>)", 0.5f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="0.5"/><PARAM id="air" value="nan"/></HVGlisk>)", 0.25f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="nan"/><PARAM id="air" value="0.5"/></HVGlisk>)", 0.5f, 0.0f },
        // Exponents too long for JUCE's number reader stand for an infinite or a vanishing value.
        { R"(<HVGlisk><PARAM id="air" value="1e99999999999"/></HVGlisk>)", 0.25f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="5E-88888888888888888888"/></HVGlisk>)", 0.0f, 0.0f },
        { R"(<HVGlisk><PARAM id="air" value="0.5e+00000000000000000000"/></HVGlisk>)", 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        // A new processor for each row, so that no row starts from what the previous one restored.
        auto processor = movedGlisk();
        restore (*processor, blockFromXml (c.xml));
        EXPECT_NEAR (plainOf (*processor, "air"), c.air, 1e-6) << c.xml;
        EXPECT_EQ (plainOf (*processor, "glisk_enabled"), c.enabled) << c.xml;
    }
}

TEST (State, AnOmittedParameterGetsAChildHoldingItsCurrentValue)
{
    auto processor = movedGlisk();
    restore (*processor, blockFromXml (R"(<hvglisk><PARAM id="air" value="0.5"/><PARAM id="gain" value="9"/></hvglisk>)"));

    // Both temporary blocks live until the end of this statement, so the pointer stays valid while
    // the XML is read. Data and size come from two separate saves, which relies on saving twice
    // giving blocks of equal size.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved (*processor).getData(), (int) saved (*processor).getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "hvglisk") << "the restored tree is kept as it came";

    auto* enabled = xml->getChildByAttribute ("id", "glisk_enabled");
    ASSERT_NE (enabled, nullptr);
    // The fallback of -1 tells a missing value attribute from a stored 0.
    EXPECT_EQ (enabled->getDoubleAttribute ("value", -1.0), 0.0);
    EXPECT_NE (xml->getChildByAttribute ("id", "gain"), nullptr) << "unknown children stay in the tree";

    CorvaneFinish fresh (2);
    // The block now has a lower-case root tag and an unknown child, and neither may stop it from
    // loading.
    restore (fresh, saved (*processor));
    EXPECT_EQ (plainOf (fresh, "air"), 0.5f) << "such a state loads again";
}

TEST (State, TextInAnyLanguageIsKeptAndSavedAgain)
{
    // The escapes spell characters of two, three and four UTF-8 bytes, so each multi-byte length
    // makes the trip.
    const auto* xml = "<HVGlisk><PARAM id=\"air\" value=\"0.5\"/>"
                      "<NOTE text=\"Mix f\xc3\xbcr \xe2\x82\xac \xf0\x9d\x84\x9e\"/></HVGlisk>";
    auto processor = movedGlisk();
    restore (*processor, blockFromText (xml));
    EXPECT_EQ (plainOf (*processor, "air"), 0.5f);

    CorvaneFinish fresh (2);
    restore (fresh, saved (*processor));
    EXPECT_EQ (plainOf (fresh, "air"), 0.5f);
    // NOTE is no parameter, so it can only get here by staying in the tree through two restores
    // and the save between them.
    EXPECT_EQ (fresh.getParameterState().state.getChildWithName ("NOTE")["text"].toString(),
               juce::String::fromUTF8 ("Mix f\xc3\xbcr \xe2\x82\xac \xf0\x9d\x84\x9e"));
}

TEST (State, MalformedBlocksChangeNothing)
{
    // Undamaged, this block would move air from 0.25 to 0.9, so damage that goes unnoticed shows
    // up in the values.
    const auto good = blockFromXml (R"(<HVGlisk><PARAM id="air" value="0.9"/></HVGlisk>)");
    const auto* goodBytes = static_cast<const char*> (good.getData());

    // Writes the length low byte first into bytes 4 to 7: 0x80000010 becomes 10 00 00 80. Each
    // call works on its own copy, so good stays whole for the next case.
    const auto withLength = [&] (juce::uint32 length) {
        auto block = good;
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<juce::uint8> (length >> (8 * i));
        return block;
    };
    const auto truncated = [&] (size_t size) { return juce::MemoryBlock (goodBytes, size); };
    // Bytes 0 to 3 are the magic and the text starts at byte 8, so index 9 hits its second
    // character.
    const auto withByte = [&] (size_t index, juce::uint8 value) {
        auto block = good;
        static_cast<juce::uint8*> (block.getData())[index] = value;
        return block;
    };

    // 0xC3 opens a two-byte character that the ASCII after it cannot finish. In the last three
    // rows, c1 b2 would decode to 0x72, a letter that must be written as one byte, ed a0 80 to
    // U+D800, and f4 90 80 80 to U+110000. The air value in those rows is fine, so the whole block
    // has to be refused, not just the bad part.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "header only", truncated (8) },
        { "length zero", withLength (0) },
        { "length with top bit", withLength (0x80000010u) },
        { "cut in the middle of the XML", truncated (good.getSize() / 2) },
        { "wrong magic", withByte (0, 'X') },
        { "broken UTF-8", withByte (12, 0xC3) },
        { "broken XML", withByte (9, '!') },
        { "a repeated attribute", blockFromText (R"(<HVGlisk><PARAM id="air" value="0.9" value="0.1"/></HVGlisk>)") },
        { "an instruction among the parameters", blockFromText (R"(<HVGlisk><?pi?>text<PARAM id="air" value="0.9"/></HVGlisk>)") },
        // UTF-8 that JUCE's own check lets through, though no encoder writes it.
        { "an overlong letter", blockFromText ("<HVGlisk><PARAM id=\"air\" value=\"0.9\"/><\xc1\xb2 i=\"\"/></HVGlisk>") },
        { "a surrogate", blockFromText ("<HVGlisk><PARAM id=\"air\" value=\"0.9\" x=\"\xed\xa0\x80\"/></HVGlisk>") },
        { "beyond U+10FFFF", blockFromText ("<HVGlisk><PARAM id=\"air\" value=\"0.9\" x=\"\xf4\x90\x80\x80\"/></HVGlisk>") },
    };

    for (const auto& [what, block] : cases)
    {
        auto processor = movedGlisk();
        const auto before = valuesOf (*processor);
        restore (*processor, block);
        EXPECT_EQ (valuesOf (*processor), before) << what;
    }

    auto processor = movedGlisk();
    const auto before = valuesOf (*processor);
    // A null pointer with a positive size and a good pointer with a negative one: neither may be
    // read.
    processor->setStateInformation (nullptr, 100);
    processor->setStateInformation (goodBytes, -5);
    EXPECT_EQ (valuesOf (*processor), before);
}

TEST (State, ALengthBeyondTheDataParsesWhatIsThere)
{
    auto block = blockFromXml (R"(<HVGlisk><PARAM id="air" value="0.9"/></HVGlisk>)");
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    // With the two upper bytes still zero the header now claims 0x7fff, or 32767, bytes, far more
    // than the block holds. Reading must stop at the end of the data and still find the 0.9.
    bytes[4] = 0xff;
    bytes[5] = 0x7f;

    auto processor = movedGlisk();
    restore (*processor, block);
    EXPECT_NEAR (plainOf (*processor, "air"), 0.9f, 1e-6);
}

TEST (State, RandomAndMutatedBlocksNeverCrashAndChangeNothingUnlessValid)
{
    // The blocks come from the full finisher but are restored into a Glisk processor, so even an
    // undamaged one has the wrong root tag.
    CorvaneFinish reference (-1);
    const auto valid = saved (reference);
    // One generator runs through all rounds, so a failing seed is reached again only by running
    // the loop from the start.
    std::mt19937 random (1234);

    for (int seed = 0; seed < 400; ++seed)
    {
        juce::MemoryBlock block;

        // Even seeds give up to 299 random bytes, and every second one of those with room for it
        // gets the magic so that it passes the first check. Odd seeds take a valid block and
        // overwrite one to four bytes.
        if (seed % 2 == 0)
        {
            block.setSize (random() % 300);
            for (size_t i = 0; i < block.getSize(); ++i)
                static_cast<juce::uint8*> (block.getData())[i] = static_cast<juce::uint8> (random());
            if (block.getSize() >= 4 && seed % 4 == 0)
                block.copyFrom ("VC2!", 0, 4);
        }
        else
        {
            block = valid;
            auto* bytes = static_cast<juce::uint8*> (block.getData());
            // Offset 8 spares the header, so the damage lands in the text and gets as far as the
            // XML reader.
            for (int flips = 1 + (int) (random() % 4); flips > 0; --flips)
                bytes[8 + random() % (block.getSize() - 8)] = static_cast<juce::uint8> (random());
        }

        auto processor = movedGlisk();
        const auto before = valuesOf (*processor);
        restore (*processor, block);
        // Only a complete HVGlisk document may change anything, and mutations of a full-finisher state never are one.
        EXPECT_EQ (valuesOf (*processor), before) << "seed " << seed;
    }
}

TEST (State, MutationsOfAVariantsOwnStateLeaveItConsistent)
{
    std::mt19937 random (77);
    int documents = 0, refusals = 0;

    for (int variant = -1; variant <= 4; ++variant)
    {
        CorvaneFinish source (variant);
        for (auto* parameter : source.getParameters())
            parameter->setValueNotifyingHost (0.3f);
        const auto valid = saved (source);

        for (int seed = 0; seed < 150; ++seed)
        {
            auto block = valid;
            auto* bytes = static_cast<juce::uint8*> (block.getData());
            // Flips single bits anywhere, header included. One bit is mild enough that many blocks
            // still parse: the digit 0 is 0x30, and flipping its lowest bit makes it a 1.
            for (int flips = 1 + (int) (random() % 3); flips > 0; --flips)
                bytes[random() % block.getSize()] ^= static_cast<juce::uint8> (1u << (random() % 8));

            CorvaneFinish processor (variant);
            const auto before = valuesOf (processor);
            restore (processor, block);
            const auto after = valuesOf (processor);

            // What the bytes still say, read independently: anything that is not our document changes nothing.
            const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
            // Repeats the header rules of the malformed blocks above: right magic, a length that
            // is not zero and a clear top bit.
            const bool header = std::memcmp (bytes, "VC2!", 4) == 0 && length > 0 && length < 0x80000000u;
            // Cuts the claimed length to the bytes after the header, as the test of a length
            // beyond the data expects.
            const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8),
                                                      (int) std::min<size_t> (length, block.getSize() - 8));
            const auto xml = header ? juce::parseXML (text) : nullptr;
            if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (source.getParameterState().state.getType().toString()))
            {
                ++refusals;
                EXPECT_EQ (after, before) << "variant " << variant << " seed " << seed;
            }
            else
            {
                // A document may also leave the values as they were, for instance when its number
                // became unreadable, so only the range and reload checks below apply to it.
                ++documents;
            }

            // NaN fails both comparisons, so this rules it out as well.
            for (const auto value : after)
                ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << "variant " << variant << " seed " << seed;

            CorvaneFinish reloaded (variant);
            restore (reloaded, saved (processor));
            EXPECT_EQ (valuesOf (reloaded), after) << "what was restored saves and loads again; seed " << seed;
        }
    }

    // Six variants with 150 seeds give 900 blocks. These floors make sure that both branches above
    // were really exercised.
    EXPECT_GT (documents, 50) << "mutations that still read as a document";
    EXPECT_GT (refusals, 50);
}

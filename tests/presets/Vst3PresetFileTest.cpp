// Our .vstpreset files against the ones the build writes through JUCE's VST3 hosting of each module.

#include "PresetTestSupport.h"
#include "SharedStateFormat.h"
#include "Vst3PresetFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace halvek;
using namespace halvek::test;

// Reading and rewriting must lose nothing: the file is opened with the module's class ID, its
// component state is split into processor state and bypass flag, and both are joined and written
// again. One dropped or reordered byte fails the comparison.
TEST (Vst3PresetFile, WritesEveryFactoryFileByteForByteFromItsState)
{
    for (const auto* module : allModules())
    {
        const auto files = factoryVst3Files (*module);
        // Without this check a module with no files would skip the inner loop and pass untested.
        ASSERT_FALSE (files.isEmpty()) << module->pluginName;

        for (const auto& file : files)
        {
            juce::MemoryBlock bytes;
            ASSERT_TRUE (file.loadFileAsData (bytes));
            const auto component = Vst3PresetFile::read (bytes, module->vst3ClassId());
            ASSERT_TRUE (component.has_value()) << file.getFullPathName();
            const auto parts = SharedStateFormat::split (*component);
            ASSERT_TRUE (parts.has_value());
            EXPECT_EQ (parts->bypassed, std::optional<bool> (false));

            EXPECT_EQ (Vst3PresetFile::write (module->vst3ClassId(), SharedStateFormat::join (parts->processorState, false)),
                       bytes)
                << file.getFullPathName();
        }
    }
}

TEST (Vst3PresetFile, RefusesDamagedAndForeignFiles)
{
    const auto& tape = moduleIdentityFor (1);
    const auto& body = moduleIdentityFor (0);
    const auto good = Vst3PresetFile::write (tape.vst3ClassId(), SharedStateFormat::join (juce::MemoryBlock ("state", 5), false));
    // Damages one field of an otherwise whole file. The lambda works on its own copy of good, so
    // the cases don't add up, and it overwrites eight bytes at the given offset.
    const auto patched = [&good] (size_t at, juce::int64 value) {
        auto bytes = good;
        bytes.copyFrom (&value, static_cast<int> (at), sizeof (value));
        return bytes;
    };

    // Offset 40 holds the last eight bytes of the 48-byte header, where the chunk list's position
    // is kept. The value 1 << 20 is 1048576, far beyond this tiny file, while 8 points back into
    // the header.
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
        const ModuleIdentity& readAs;
    } cases[] {
        { "empty", {}, tape },
        { "the header alone", juce::MemoryBlock (good.getData(), 48), tape },
        { "cut before the chunk list ends", juce::MemoryBlock (good.getData(), good.getSize() - 30), tape },
        { "another module's file", good, body },
        { "not a VST3 preset", juce::MemoryBlock ("RIFF....WAVEfmt ", 16), tape },
        { "chunk list past the end", patched (40, 1 << 20), tape },
        { "chunk list inside the header", patched (40, 8), tape },
        { "component state past the end", patched (good.getSize() - 28, 1 << 20), tape },
        { "component state of negative size", patched (good.getSize() - 28, -1), tape },
    };

    // The undamaged file has to read first, or the refusals below could come from a bad starting
    // file instead of the damage.
    ASSERT_TRUE (Vst3PresetFile::read (good, tape.vst3ClassId()).has_value());
    for (const auto& c : cases)
        EXPECT_FALSE (Vst3PresetFile::read (c.bytes, c.readAs.vst3ClassId()).has_value()) << c.what;
}
} // namespace

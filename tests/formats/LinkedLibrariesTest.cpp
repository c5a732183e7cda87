// What each module asks of the system it lands on: libraries every desktop Linux has, and no glibc newer than
// Debian 12's. Anything else (an image codec's soname, a C++ runtime newer than a host's) fails to load on some
// distribution or in some host.

#include "BundleTable.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace
{
using namespace halvek::test;

const juce::StringArray everyLinuxHas { "libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1",
                                   "ld-linux-x86-64.so.2", "libfreetype.so.6", "libz.so.1" };
// A program opens the sound card itself; a plug-in leaves that to its host.
const juce::StringArray programsAlso { "libasound.so.2" };

// Ubuntu 22.04's C library: the oldest still in wide use that the C++ runtime we link in can serve.
constexpr int newestGlibc[] { 2, 35 };

struct Module
{
    juce::String name;
    juce::File binary;
    juce::StringArray allowed;
};

std::vector<Module> builtModules()
{
    std::vector<Module> modules;
    for (const auto& bundle : builtBundles())
    {
        const juce::String name (bundle.pluginName);
        modules.push_back ({ "VST3 " + name,
                             bundleFile (bundle).getChildFile ("Contents/x86_64-linux").getChildFile (name + ".so"),
                             everyLinuxHas });
        modules.push_back ({ "LV2 " + name,
                             juce::File (HALVEK_LV2_DIR).getChildFile (name + ".lv2").getChildFile ("lib" + name + ".so"),
                             everyLinuxHas });
        modules.push_back ({ "CLAP " + name, juce::File (HALVEK_CLAP_DIR).getChildFile (name + ".clap"), everyLinuxHas });
    }

    auto programLibraries = everyLinuxHas;
    programLibraries.addArray (programsAlso);
    for (const auto* program : { "halvek-vantry-glisk", "halvek-vantry-tamsel-master" })
        modules.push_back ({ program, juce::File (HALVEK_STANDALONE_DIR).getChildFile (program), programLibraries });
    return modules;
}

juce::String readElf (const juce::String& option, const juce::File& binary)
{
    const auto run = runProgram ({ HALVEK_READELF, "--wide", option, binary.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return run.output;
}

/** The libraries the dynamic loader must find for it: "0x... (NEEDED) Shared library: [libc.so.6]". */
juce::StringArray neededLibraries (const juce::File& binary)
{
    juce::StringArray needed;
    for (const auto& line : juce::StringArray::fromLines (readElf ("--dynamic", binary)))
        if (line.contains ("(NEEDED)"))
            needed.add (line.fromFirstOccurrenceOf ("[", false, false).upToLastOccurrenceOf ("]", false, false));
    return needed;
}

/** Every glibc symbol version it requires, from the version needs: "0x0010: Name: GLIBC_2.34  Flags: ...". */
juce::StringArray glibcVersions (const juce::File& binary)
{
    juce::StringArray versions;
    for (const auto& line : juce::StringArray::fromLines (readElf ("--version-info", binary)))
        if (line.contains ("Name: GLIBC_"))
            versions.addIfNotAlreadyThere (line.fromFirstOccurrenceOf ("Name: ", false, false).upToFirstOccurrenceOf (" ", false, false));
    return versions;
}

bool newerThanAllowed (const juce::String& version)
{
    const auto numbers = juce::StringArray::fromTokens (version.fromFirstOccurrenceOf ("GLIBC_", false, false), ".", "");
    const auto major = numbers[0].getIntValue(), minor = numbers[1].getIntValue();
    return major > newestGlibc[0] || (major == newestGlibc[0] && minor > newestGlibc[1]);
}
} // namespace

TEST (LinkedLibraries, TheGlibcLimitReadsVersionsAsNumbers)
{
    const std::pair<const char*, bool> cases[] = {
        { "GLIBC_2.2.5", false }, { "GLIBC_2.35", false }, { "GLIBC_2.36", true },
        { "GLIBC_2.4", false },   { "GLIBC_3.0", true },   { "GLIBC_2.100", true },
    };
    for (const auto& [version, tooNew] : cases)
        EXPECT_EQ (newerThanAllowed (version), tooNew) << version;
}

TEST (LinkedLibraries, EveryModuleNeedsOnlyWhatEveryLinuxHas)
{
    const auto modules = builtModules();
    ASSERT_EQ (modules.size(), builtBundles().size() * 3 + 2);

    for (const auto& module : modules)
    {
        SCOPED_TRACE (module.name);
        ASSERT_TRUE (module.binary.existsAsFile()) << module.binary.getFullPathName();

        const auto needed = neededLibraries (module.binary);
        // An empty list would mean the output was not read, not that nothing is needed.
        EXPECT_TRUE (needed.contains ("libc.so.6")) << needed.joinIntoString (" ");
        for (const auto& library : needed)
            EXPECT_TRUE (module.allowed.contains (library)) << module.name << " needs " << library;

        const auto versions = glibcVersions (module.binary);
        EXPECT_FALSE (versions.isEmpty());
        for (const auto& version : versions)
            EXPECT_FALSE (newerThanAllowed (version)) << module.name << " needs " << version;
    }
}

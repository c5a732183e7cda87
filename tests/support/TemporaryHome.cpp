#include "TemporaryHome.h"

#include <cstdlib>

namespace halvek::test
{
TemporaryHome::TemporaryHome()
    : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
      previousConfig (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})),
      home (juce::File (previous).getNonexistentChildFile ("home", {}, false))
{
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
}

TemporaryHome::~TemporaryHome()
{
    ::setenv ("HOME", previous.toRawUTF8(), 1);
    if (previousConfig.isNotEmpty())
        ::setenv ("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
    home.deleteRecursively();
}

std::map<juce::String, juce::MemoryBlock> TemporaryHome::snapshot() const
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& entry : juce::RangedDirectoryIterator (home, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData (bytes);
        files[entry.getFile().getRelativePathFrom (home)] = bytes;
    }
    return files;
}
} // namespace halvek::test

/*
 * Moves HOME to a new empty folder for as long as the object lives, then puts the environment back
 * and deletes the folder. The old values are read before anything is changed. The environment
 * belongs to the whole process, so overlapping objects must end in reverse order of their making.
 */
#include "TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>

namespace
{
// mkdtemp names the folder and makes it in one step, so tests running side by side never share a home.
juce::File makeUniqueFolder()
{
    const auto temp = juce::SystemStats::getEnvironmentVariable ("TMPDIR", "/tmp");
    std::string pattern = juce::File (temp).getChildFile ("halvek-home-XXXXXX").getFullPathName().toStdString();
    // mkdtemp overwrites the six X's in place, so the string must be writable and holds the real
    // path afterwards.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot make a temporary home under " + temp.toStdString());
    return juce::File (pattern);
}
} // namespace

namespace halvek::test
{
TemporaryHome::TemporaryHome()
    : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
      previousConfig (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})),
      home (makeUniqueFolder())
{
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
}

TemporaryHome::~TemporaryHome()
{
    ::setenv ("HOME", previous.toRawUTF8(), 1);
    // An unset variable was read as empty, so it stays unset instead of being set to an empty
    // string.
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
        // Folders are listed too. Loading one yields no bytes, so a newly made empty folder still
        // shows as a difference between snapshots.
        files[entry.getFile().getRelativePathFrom (home)] = bytes;
    }
    return files;
}
} // namespace halvek::test

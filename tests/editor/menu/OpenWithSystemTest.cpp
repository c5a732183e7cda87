// The system's opener as the menu starts it for the manual and the presets folder: the path as one argument, and
// nothing of it left in the host's process once it has done its work.

#include "menu/OpenWithSystem.h"

#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
// An xdg-open of the test's own, first on the path: it writes down what it was given.
struct RecordingOpener
{
    RecordingOpener()
    {
        folder.createDirectory();
        const auto script = folder.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.getFullPathName() + "\"\n",
                                false, false, "\n");
        script.setExecutePermission (true);
        previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
        ::setenv ("PATH", (folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
    }

    ~RecordingOpener() { ::setenv ("PATH", previousPath.toRawUTF8(), 1); }

    juce::StringArray waitForRecord() const
    {
        for (int tries = 0; tries < 100 && ! record.existsAsFile(); ++tries)
            juce::Thread::sleep (20);
        juce::Thread::sleep (50);
        return juce::StringArray::fromLines (record.loadFileAsString().trimEnd());
    }

    halvek::test::TemporaryHome home;
    juce::File folder = home.folder().getChildFile ("bin"), record = home.folder().getChildFile ("opened");
    juce::String previousPath;
};

// The ended processes still waiting on this one to collect them; none where the system does not list children.
std::optional<int> unreapedChildren()
{
    int count = 0;
    for (const auto& task : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
    {
        const auto children = task.getFile().getChildFile ("children");
        if (! children.existsAsFile())
            return std::nullopt;
        for (const auto& child : juce::StringArray::fromTokens (children.loadFileAsString(), false))
        {
            const auto stat = juce::File ("/proc/" + child + "/stat").loadFileAsString();
            count += stat.fromLastOccurrenceOf (")", false, false).trim().startsWith ("Z") ? 1 : 0;
        }
    }
    return count;
}
} // namespace

TEST (OpenWithSystem, GivesTheOpenerThePathAsOneArgumentAndLeavesNoEndedProcessBehind)
{
    if (! unreapedChildren().has_value())
        GTEST_SKIP() << "this system does not list a process's children";

    RecordingOpener opener;
    const auto awkward = opener.home.folder().getChildFile ("My Presets; rm -rf ~ $(echo no)");
    ASSERT_TRUE (awkward.createDirectory());

    ASSERT_TRUE (halvek::openWithSystem (awkward));
    const juce::StringArray oneArgument { "1", awkward.getFullPathName() };
    EXPECT_EQ (opener.waitForRecord(), oneArgument);
    EXPECT_EQ (unreapedChildren(), std::optional (0));
}

TEST (OpenWithSystem, RefusesWhatIsNotThere)
{
    RecordingOpener opener;
    EXPECT_FALSE (halvek::openWithSystem (opener.home.folder().getChildFile ("missing")));
    juce::Thread::sleep (200);
    EXPECT_FALSE (opener.record.existsAsFile());
}

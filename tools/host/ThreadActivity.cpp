/*
 * Takes snapshots of this process's threads from /proc and compares them. now() fills a map from
 * thread ID to counters that have been running since each thread began, so a single snapshot gives
 * totals and the work of a period is the difference between two. startedSince picks the IDs that
 * are new in the later snapshot, and its result can be handed to doneSince to sum what those
 * threads did.
 */
#include "ThreadActivity.h"

namespace halvek::host
{
namespace
{
    // The figure that follows "label:" in a /proc status file.
    long long statusField (const juce::StringArray& lines, const char* label)
    {
        // Matching at the start of the line matters: "nonvoluntary_ctxt_switches" contains the
        // label asked for here, but does not begin with it.
        for (const auto& line : lines)
            if (line.startsWith (label))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
        return 0;
    }
} // namespace

ThreadActivity ThreadActivity::now()
{
    ThreadActivity reading;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*",
                                                            juce::File::findDirectories))
    {
        const auto task = entry.getFile();
        const auto status = juce::StringArray::fromLines (task.getChildFile ("status").loadFileAsString());
        if (status.isEmpty())
            continue; // ended while being read

        Thread thread;
        thread.name = task.getChildFile ("comm").loadFileAsString().trim();
        // Nanoseconds on the CPU, the first of schedstat's three figures.
        thread.cpuSeconds = (double) task.getChildFile ("schedstat").loadFileAsString().getLargeIntValue() * 1.0e-9;
        thread.wakeUps = statusField (status, "voluntary_ctxt_switches");
        // The directory's name is the thread ID, which is what ties a thread to itself across
        // snapshots; names need not be unique.
        reading.threads[task.getFileName().getLargeIntValue()] = thread;
    }
    return reading;
}

juce::Array<long long> ThreadActivity::startedSince (const ThreadActivity& earlier) const
{
    juce::Array<long long> started;
    for (const auto& [id, thread] : threads)
        if (earlier.threads.count (id) == 0)
            started.add (id);
    return started;
}

ThreadActivity::Thread ThreadActivity::doneSince (const ThreadActivity& earlier,
                                                  const juce::Array<long long>& threadIds) const
{
    Thread sum;
    for (const auto id : threadIds)
    {
        const auto later = threads.find (id);
        if (later == threads.end())
            continue;

        const auto before = earlier.threads.find (id);
        // A thread missing from the earlier snapshot starts from zero. One that went from 1.5 s to
        // 2.0 s adds 0.5 s, while a new one at 0.3 s adds all of it.
        const auto base = before != earlier.threads.end() ? before->second : Thread {};
        sum.cpuSeconds += later->second.cpuSeconds - base.cpuSeconds;
        sum.wakeUps += later->second.wakeUps - base.wakeUps;
    }
    return sum;
}
} // namespace halvek::host

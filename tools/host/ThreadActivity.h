#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace halvek::host
{
/** What the threads of this process have done so far, read from the system (Linux): per thread, its name, the CPU
    time it used and how often it went to sleep of its own accord, which is how often it woke again. Being preempted
    by another thread is not counted: that is the machine's load, not the thread's. Linux only. */
class ThreadActivity
{
public:
    struct Thread
    {
        juce::String name;
        double cpuSeconds = 0.0;
        long long wakeUps = 0;
    };

    static ThreadActivity now();

    /** The threads that are here and not in earlier: those started since. */
    juce::Array<long long> startedSince (const ThreadActivity& earlier) const;

    /** What the given threads did between earlier and this reading, summed; a thread that ended counts for
        nothing, one that started counts in full. */
    Thread doneSince (const ThreadActivity& earlier, const juce::Array<long long>& threadIds) const;

    const std::map<long long, Thread>& all() const noexcept { return threads; }

private:
    std::map<long long, Thread> threads;
};
} // namespace halvek::host

#pragma once

#include <clap/entry.h>
#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/thread-check.h>
#include <clap/ext/timer-support.h>
#include <clap/plugin-factory.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <functional>
#include <atomic>
#include <thread>
#include <vector>

namespace halvek::test
{
/** A parameter change a host sends in a block, at a sample offset. */
struct ParameterEvent
{
    uint32_t time;
    clap_id id;
    double value;
};

/** A minimal CLAP host around one plug-in: it answers the calls a plug-in makes to its host and keeps count of
    them, and drives the plug-in as a host does, on the thread the test runs (the main thread; the audio thread
    only inside process). */
class ClapTestHost
{
public:
    /** An instance of the plug-in in the entry's factory, or a failed test when there is none. */
    explicit ClapTestHost (const clap_plugin_entry_t& entry, const char* path = "");

    /** An instance made by a function of the test's own (a plug-in linked into the test). */
    explicit ClapTestHost (const std::function<const clap_plugin_t* (const clap_host_t*)>& create);
    ~ClapTestHost();

    const clap_plugin_t& plugin() const { return *instance; }
    const clap_plugin_descriptor_t& descriptor() const { return *instance->desc; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (instance->get_extension (instance, id));
    }

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();

    /** Processes the buffer in place with these events; what the plug-in sent back lands in sentEvents. */
    clap_process_status process (juce::AudioBuffer<float>& buffer, const std::vector<ParameterEvent>& events = {});

    std::vector<clap_id> parameterIds() const;
    double valueOf (clap_id id) const;
    std::vector<double> allValues() const;

    juce::MemoryBlock saveState() const;
    bool loadState (const juce::MemoryBlock& state) const;

    /** The calls a host makes later on its main thread: the plug-in's callback request and its timers. */
    void runMainThreadCallbacks();
    void runTimers();
    /** Calls the plug-in for each descriptor it asked the host to watch that is ready now. */
    void runReadyFileDescriptors();

    /** Whether the host offers to watch the plug-in's file descriptors (posix-fd-support); set before the plug-in
        asks, that is before its editor opens. */
    bool watchesFileDescriptors = true;
    std::vector<int> watchedFileDescriptors;

    /** Calls on any thread of the test's other than this one are, for the plug-in, not the main thread. */
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> inProcess { false };

    /** Run right around the plug-in's process call, on the thread that makes it. */
    std::function<void()> beforeProcess, afterProcess;

    int latencyChanges = 0;
    int parameterRescans = 0;
    int flushRequests = 0;
    std::atomic<int> callbackRequests { 0 };
    std::vector<std::pair<clap_id, uint32_t>> timers;
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;

    struct SentEvent
    {
        uint16_t type;
        clap_id id;
        double value;

        bool operator== (const SentEvent& other) const
        {
            return type == other.type && id == other.id && value == other.value;
        }
    };
    std::vector<SentEvent> sentEvents;

private:
    void describeHost();
    void start (const clap_plugin_t* made);

    clap_host_t host {};
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_t* instance = nullptr;
    std::array<SentEvent, 256> sentStorage {};
    size_t sentCount = 0;
};

/** The entry point of a built .clap file, opened as a host opens it, for as long as the object lives. */
class ClapFile
{
public:
    explicit ClapFile (const juce::File& file);
    ~ClapFile();

    const clap_plugin_entry_t* entry() const noexcept { return pluginEntry; }
    juce::String path() const { return file.getFullPathName(); }

private:
    juce::File file;
    juce::DynamicLibrary library;
    const clap_plugin_entry_t* pluginEntry = nullptr;
};
} // namespace halvek::test

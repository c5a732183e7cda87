/*
 * Plays both sides of a CLAP host for the tests. The host structure given to the plug-in points
 * back at its ClapTestHost, so the plain functions in the extension tables find the object and
 * count or record what the plug-in asks for. Requests are not acted on at once: a test runs
 * callbacks, timers and ready descriptors when it chooses. In the other direction, the object
 * starts the entry, creates and initialises the plug-in, and turns buffers and event lists into
 * process calls. A plug-in has to be activated before it processes.
 */
#include "ClapTestHost.h"

#include "PosixFdSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>

namespace halvek::test
{
namespace
{
    // Depends on host_data, which describeHost sets before the plug-in gets to see the host. That
    // is the object's address, so the object must stay where it is while the plug-in lives.
    ClapTestHost& self (const clap_host_t* host) { return *static_cast<ClapTestHost*> (host->host_data); }

    // The main thread is recognised by its id, the audio thread only by a flag that is set during
    // process. The test's thread therefore counts as both while a block is processed.
    const clap_host_thread_check_t threadCheck {
        [] (const clap_host_t* h) { return std::this_thread::get_id() == self (h).mainThread; },
        [] (const clap_host_t* h) { return self (h).inProcess.load(); },
    };

    const clap_host_latency_t latency { [] (const clap_host_t* h) { ++self (h).latencyChanges; } };

    // Flush requests are only counted; a test that wants the flush has to make it. Rescans are
    // counted whatever their flags say.
    const clap_host_params_t params {
        [] (const clap_host_t* h, clap_param_rescan_flags) { ++self (h).parameterRescans; },
        [] (const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [] (const clap_host_t* h) { ++self (h).flushRequests; },
    };

    const clap_host_state_t state { [] (const clap_host_t*) {} };

    const clap_host_timer_support_t timerSupport {
        [] (const clap_host_t* h, uint32_t period, clap_id* id) {
            // Shared by every host in the test program, so two hosts never hand out the same timer
            // id. The period is recorded, but no clock runs.
            static clap_id nextId = 1;
            *id = nextId++;
            self (h).timers.push_back ({ *id, period });
            return true;
        },
        [] (const clap_host_t* h, clap_id id) {
            auto& timers = self (h).timers;
            const auto found = std::find_if (timers.begin(), timers.end(), [id] (auto& t) { return t.first == id; });
            // An id that is not registered, or was already removed, is refused.
            if (found == timers.end())
                return false;
            timers.erase (found);
            return true;
        },
    };

    // A resize is accepted and recorded without anything being resized; requests to show or hide
    // the window are refused.
    const clap_host_gui_t gui {
        [] (const clap_host_t*) {},
        [] (const clap_host_t* h, uint32_t width, uint32_t height) {
            self (h).resizeRequests.push_back ({ width, height });
            return true;
        },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*, bool) {},
    };

    // The flags are ignored, since runReadyFileDescriptors only looks for descriptors ready to be
    // read.
    const clap_host_posix_fd_support_t fileDescriptors {
        [] (const clap_host_t* h, int fd, clap_posix_fd_flags_t) {
            self (h).watchedFileDescriptors.push_back (fd);
            return true;
        },
        [] (const clap_host_t*, int, clap_posix_fd_flags_t) { return true; },
        [] (const clap_host_t* h, int fd) {
            auto& watched = self (h).watchedFileDescriptors;
            const auto found = std::find (watched.begin(), watched.end(), fd);
            if (found == watched.end())
                return false;
            watched.erase (found);
            return true;
        },
    };

    const void* hostExtension (const clap_host_t* h, const char* id)
    {
        // Looked up on each request, so the answer follows the flag as it stands at that moment.
        // Null tells the plug-in that the host lacks the extension.
        if (std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
            return self (h).watchesFileDescriptors ? &fileDescriptors : nullptr;

        // The array is local, but the tables it points to last as long as the program, so a
        // plug-in may keep the pointer it gets.
        const struct
        {
            const char* id;
            const void* table;
        } extensions[] {
            { CLAP_EXT_THREAD_CHECK, &threadCheck }, { CLAP_EXT_LATENCY, &latency }, { CLAP_EXT_PARAMS, &params },
            { CLAP_EXT_STATE, &state },          { CLAP_EXT_TIMER_SUPPORT, &timerSupport }, { CLAP_EXT_GUI, &gui },
        };

        for (const auto& known : extensions)
            if (std::strcmp (known.id, id) == 0)
                return known.table;

        return nullptr;
    }

    // Gives a vector of events the form CLAP reads. It holds a reference, so the vector must
    // outlive it and must not grow while the plug-in reads.
    struct EventList
    {
        const std::vector<clap_event_param_value_t>& events;

        static uint32_t size (const clap_input_events_t* list)
        {
            return static_cast<uint32_t> (static_cast<const EventList*> (list->ctx)->events.size());
        }

        static const clap_event_header_t* get (const clap_input_events_t* list, uint32_t index)
        {
            // The header is the first member of the event, so the plug-in can cast the pointer
            // back to the full event once it has read the type.
            return &static_cast<const EventList*> (list->ctx)->events[index].header;
        }
    };
} // namespace

void ClapTestHost::describeHost()
{
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "halvek-clap-test";
    host.vendor = "Halvek";
    host.url = "";
    host.version = "1";
    host.get_extension = hostExtension;
    host.request_restart = [] (const clap_host_t*) {};
    host.request_process = [] (const clap_host_t*) {};
    // The count is atomic because CLAP lets a plug-in request a callback from any thread.
    host.request_callback = [] (const clap_host_t* h) { ++self (h).callbackRequests; };
}

void ClapTestHost::start (const clap_plugin_t* made)
{
    // Stored before init is tried, so the destructor also destroys a plug-in whose init failed, as
    // CLAP requires.
    instance = made;
    if (instance == nullptr || ! instance->init (instance))
        ADD_FAILURE() << "the plug-in did not start";
}

ClapTestHost::ClapTestHost (const clap_plugin_entry_t& entryIn, const char* path) : entry (&entryIn)
{
    // Comes first, because the plug-in may call its host as early as its creation.
    describeHost();

    if (! entry->init (path))
    {
        ADD_FAILURE() << "the entry refused to start";
        return;
    }

    const auto* factory = static_cast<const clap_plugin_factory_t*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
    // Without a usable factory no instance is made, and the destructor is left with the entry
    // alone to shut down.
    if (factory == nullptr || factory->get_plugin_count (factory) != 1)
    {
        ADD_FAILURE() << "no factory with one plug-in";
        return;
    }

    start (factory->create_plugin (factory, &host, factory->get_plugin_descriptor (factory, 0)->id));
}

// The entry stays null here, so the destructor destroys the plug-in and has no entry to shut down.
ClapTestHost::ClapTestHost (const std::function<const clap_plugin_t* (const clap_host_t*)>& create)
{
    describeHost();
    start (create (&host));
}

ClapTestHost::~ClapTestHost()
{
    // The plug-in goes before its entry: after deinit nothing that came from the entry may be
    // used.
    if (instance != nullptr)
        instance->destroy (instance);

    if (entry != nullptr)
        entry->deinit();
}

bool ClapTestHost::activate (double sampleRate, uint32_t maxFrames)
{
    // Processing starts only if activation succeeded, so false may come from either call. The
    // smallest block announced is one frame.
    return instance->activate (instance, sampleRate, 1, maxFrames) && instance->start_processing (instance);
}

void ClapTestHost::deactivate()
{
    // The reverse of activate: CLAP wants processing stopped before the plug-in is deactivated.
    instance->stop_processing (instance);
    instance->deactivate (instance);
}

clap_process_status ClapTestHost::process (juce::AudioBuffer<float>& buffer, const std::vector<ParameterEvent>& events)
{
    std::vector<clap_event_param_value_t> values;
    for (const auto& e : events)
    {
        clap_event_param_value_t value {};
        // The time is an offset in samples into this block. Events go out in the order given, and
        // CLAP expects them sorted by time, so the caller has to list them that way.
        value.header = { sizeof (value), e.time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
        value.param_id = e.id;
        // In CLAP, -1 in these four fields matches any note, port, channel and key, so the change
        // applies to the parameter as a whole.
        value.note_id = -1;
        value.port_index = -1;
        value.channel = -1;
        value.key = -1;
        value.value = e.value;
        values.push_back (value);
    }

    EventList list { values };
    const clap_input_events_t in { &list, EventList::size, EventList::get };
    // Starts again for each block, so sentEvents holds only what the latest call sent.
    sentCount = 0;
    const clap_output_events_t out { this, [] (const clap_output_events_t* o, const clap_event_header_t* event) {
                                        auto& h = *static_cast<ClapTestHost*> (o->ctx);
                                        // Storage is fixed so that nothing is allocated while the
                                        // plug-in processes. It takes 256 events; a 257th is
                                        // refused and not recorded.
                                        if (h.sentCount == h.sentStorage.size())
                                            return false;
                                        const auto* value = reinterpret_cast<const clap_event_param_value_t*> (event);
                                        const auto* gesture = reinterpret_cast<const clap_event_param_gesture_t*> (event);
                                        // The type decides which of the two casts is read. A
                                        // gesture carries no value and is recorded with 0.0.
                                        h.sentStorage[h.sentCount++] = { event->type,
                                                                         event->type == CLAP_EVENT_PARAM_VALUE ? value->param_id : gesture->param_id,
                                                                         event->type == CLAP_EVENT_PARAM_VALUE ? value->value : 0.0 };
                                        return true;
                                    } };

    // One description serves as both input and output, so the plug-in works in place and the
    // result replaces the caller's samples.
    clap_audio_buffer_t audio {};
    audio.data32 = const_cast<float**> (buffer.getArrayOfWritePointers());
    audio.channel_count = static_cast<uint32_t> (buffer.getNumChannels());

    clap_process_t p {};
    // In CLAP, -1 says that the host has no steady sample count to offer.
    p.steady_time = -1;
    p.frames_count = static_cast<uint32_t> (buffer.getNumSamples());
    p.audio_inputs = &audio;
    p.audio_outputs = &audio;
    p.audio_inputs_count = 1;
    p.audio_outputs_count = 1;
    p.in_events = &in;
    p.out_events = &out;

    // Raised before the first hook and lowered after the second, so both hooks run while the host
    // says it is on the audio thread.
    inProcess = true;
    if (beforeProcess != nullptr)
        beforeProcess();
    const auto status = instance->process (instance, &p);
    if (afterProcess != nullptr)
        afterProcess();
    inProcess = false;

    // The copy into the vector may allocate, so it waits until the plug-in's call and both hooks
    // are over.
    sentEvents.assign (sentStorage.begin(), sentStorage.begin() + static_cast<std::ptrdiff_t> (sentCount));
    return status;
}

std::vector<clap_id> ClapTestHost::parameterIds() const
{
    const auto* p = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    std::vector<clap_id> ids;
    // A plug-in without the parameter extension gives an empty list. An index whose info is
    // refused is left out, so later ids move up a place.
    for (uint32_t i = 0; p != nullptr && i < p->count (instance); ++i)
    {
        clap_param_info_t info {};
        if (p->get_info (instance, i, &info))
            ids.push_back (info.id);
    }
    return ids;
}

double ClapTestHost::valueOf (clap_id id) const
{
    // If the plug-in writes no value, NaN remains, which equals nothing, not even itself, so a
    // test comparing it fails.
    double value = std::nan ("");
    extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->get_value (instance, id, &value);
    return value;
}

std::vector<double> ClapTestHost::allValues() const
{
    std::vector<double> values;
    for (auto id : parameterIds())
        values.push_back (valueOf (id));
    return values;
}

juce::MemoryBlock ClapTestHost::saveState() const
{
    juce::MemoryOutputStream bytes;
    const clap_ostream_t stream { &bytes, [] (const clap_ostream_t* s, const void* data, uint64_t size) -> int64_t {
                                     static_cast<juce::MemoryOutputStream*> (s->ctx)->write (data, size);
                                     return static_cast<int64_t> (size);
                                 } };

    // When the plug-in refuses, whatever it had already written is dropped, so an empty block
    // means that nothing was saved.
    if (! extension<clap_plugin_state_t> (CLAP_EXT_STATE)->save (instance, &stream))
        return {};

    return bytes.getMemoryBlock();
}

bool ClapTestHost::loadState (const juce::MemoryBlock& saved) const
{
    // Handed over a few bytes at a time, as a host reading a file may.
    juce::MemoryInputStream bytes (saved, false);
    // A 20-byte state asked for in one go arrives as 7, 7 and 6 bytes, then 0 for the end. A
    // plug-in that takes the first read for the whole state fails to load.
    const clap_istream_t stream { &bytes, [] (const clap_istream_t* s, void* data, uint64_t size) -> int64_t {
                                     return static_cast<juce::MemoryInputStream*> (s->ctx)->read (data, static_cast<int> (std::min<uint64_t> (size, 7)));
                                 } };
    return extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (instance, &stream);
}

void ClapTestHost::runMainThreadCallbacks()
{
    // Taking the count and clearing it is one step. Several requests lead to one call, and a
    // request made during that call is kept for the next run.
    if (callbackRequests.exchange (0) > 0)
        instance->on_main_thread (instance);
}

void ClapTestHost::runTimers()
{
    const auto* support = extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    // Goes through a copy, because the plug-in may add or remove timers from within on_timer,
    // which would invalidate the loop. Each registered timer fires once per call, whatever its
    // period.
    for (const auto& timer : std::vector<std::pair<clap_id, uint32_t>> (timers))
        support->on_timer (instance, timer.first);
}

void ClapTestHost::runReadyFileDescriptors()
{
    const auto* support = extension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
    // Copied for the same reason as the timers: on_fd may change the list.
    for (const auto fd : std::vector<int> (watchedFileDescriptors))
        if (pollfd ready { fd, POLLIN, 0 }; poll (&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0)
            support->on_fd (instance, fd, CLAP_POSIX_FD_READ);
}

ClapFile::ClapFile (const juce::File& fileIn) : file (fileIn)
{
    // The symbol is the entry structure itself and not a function, so its address is used as it
    // is. If the file does not open or lacks the symbol, the entry is null and the caller has to
    // check.
    if (library.open (file.getFullPathName()))
        pluginEntry = static_cast<const clap_plugin_entry_t*> (library.getFunction ("clap_entry"));
}

// Destroying the library member closes the file, so no entry or plug-in taken from it may be used
// afterwards.
ClapFile::~ClapFile() = default;
} // namespace halvek::test

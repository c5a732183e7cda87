#pragma once

#include "ClapFileDescriptors.h"
#include "ClapTimers.h"

#include <clap/ext/gui.h>
#include <clap/ext/params.h>
#include <clap/host.h>

#include <juce_events/juce_events.h>

#include <atomic>

namespace halvek::host::clap
{
/** What the plug-in asks of its host, delivered on the message thread. */
class ClapHostCallbacks
{
public:
    virtual ~ClapHostCallbacks() = default;

    virtual void latencyChanged() = 0;
    virtual void parametersRescanned (clap_param_rescan_flags flags) = 0;
    virtual void flushRequested() = 0;
    virtual void restartRequested() = 0;
    virtual void stateMarkedDirty() = 0;
    virtual bool guiResizeRequested (uint32_t width, uint32_t height) = 0;
    virtual bool guiVisibilityRequested (bool visible) = 0;
    virtual void guiClosed (bool destroyed) = 0;
};

/** The clap_host a plug-in is made with, and its extensions: thread-check, log, latency, params, state, gui and
    timer-support. A call the plug-in may make from any thread is carried to the message thread. */
class ClapHostServices
{
public:
    ClapHostServices();
    ~ClapHostServices();

    const clap_host& host() const noexcept { return clapHost; }

    /** The plug-in made with this host; its requests then reach `callbacks`. */
    void attach (const clap_plugin& plugin, ClapHostCallbacks& callbacks);

    /** Before the plug-in is destroyed: nothing reaches it or its host afterwards. */
    void detach();

    /** Marks the calling thread as the plug-in's audio thread while it lives: the thread that processes, or the
        message thread while it stands in for one that is not running. */
    class AudioThreadScope
    {
    public:
        explicit AudioThreadScope (ClapHostServices& services);
        ~AudioThreadScope();
        AudioThreadScope (const AudioThreadScope&) = delete;
        AudioThreadScope& operator= (const AudioThreadScope&) = delete;

    private:
        ClapHostServices& owner;
        juce::Thread::ThreadID previous;
    };

private:
    static ClapHostServices& of (const clap_host* host);
    static const void* extension (const clap_host* host, const char* id);

    /** Runs `call` on the message thread: now when already there, otherwise later while this host lives. */
    template <typename Call>
    void onMessageThread (Call&& call);

    bool isAudioThread() const noexcept;

    /** The plug-in's on_main_thread, asked for from any thread (its audio thread too, so nothing is allocated). */
    struct MainThreadCallback final : juce::AsyncUpdater
    {
        void handleAsyncUpdate() override;
        const clap_plugin* plugin = nullptr;
    };

    clap_host clapHost;
    MainThreadCallback mainThreadCallback;
    const clap_plugin* plugin = nullptr;
    ClapHostCallbacks* target = nullptr;
    ClapTimers timers;
    ClapFileDescriptors fileDescriptors;
    std::atomic<juce::Thread::ThreadID> audioThread { nullptr };

    JUCE_DECLARE_WEAK_REFERENCEABLE (ClapHostServices)
    juce::WeakReference<ClapHostServices> self { this }; // made here, so other threads only copy it
};
} // namespace halvek::host::clap

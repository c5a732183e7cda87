/*
 * Fills in the clap_host struct a plug-in calls and answers its extension queries with static
 * function tables. Requests meant for the owner pass through onMessageThread() to the
 * ClapHostCallbacks target; timers and descriptors go to their own members, and on_main_thread is
 * reached through an async updater. Requests are delivered between attach() and detach(), while
 * `target` is set, and detach() has to come before the plug-in is destroyed. The thread-check
 * extension takes as audio thread whichever thread last opened an AudioThreadScope that is still
 * alive.
 */
#include "ClapHostServices.h"

#include "ClapLog.h"
#include "PosixFdSupport.h"

#include <clap/ext/latency.h>
#include <clap/ext/state.h>
#include <clap/ext/thread-check.h>

#include <iostream>
#include <string_view>
#include <utility>

namespace halvek::host::clap
{
namespace
{
    bool onMainThread() { return juce::MessageManager::existsAndIsCurrentThread(); }
} // namespace

ClapHostServices::ClapHostServices()
{
    clapHost.clap_version = CLAP_VERSION;
    // The C callbacks find this object again through host_data, so it must stay at its address
    // while a plug-in holds the struct.
    clapHost.host_data = this;
    clapHost.name = "halvek-host";
    clapHost.vendor = "Halvek";
    clapHost.url = "";
    clapHost.version = "1";
    clapHost.get_extension = &ClapHostServices::extension;
    clapHost.request_restart = [] (const clap_host* host) {
        auto& services = of (host);
        // Capturing `services` by reference holds even when the call runs later, because
        // onMessageThread() first checks that the object is alive and attached.
        services.onMessageThread ([&services] { services.target->restartRequested(); });
    };
    clapHost.request_process = [] (const clap_host*) {}; // this host processes every block it has
    // Requests made before the message loop gets round to them merge into one on_main_thread call.
    clapHost.request_callback = [] (const clap_host* host) { of (host).mainThreadCallback.triggerAsyncUpdate(); };
}

ClapHostServices::~ClapHostServices() = default;

void ClapHostServices::attach (const clap_plugin& clapPlugin, ClapHostCallbacks& callbacks)
{
    plugin = mainThreadCallback.plugin = &clapPlugin;
    target = &callbacks;
    timers.attach (clapPlugin);
    fileDescriptors.attach (clapPlugin);
}

void ClapHostServices::MainThreadCallback::handleAsyncUpdate()
{
    // Null before attach() and after detach(); an update handled then does nothing.
    if (plugin != nullptr)
        plugin->on_main_thread (plugin);
}

void ClapHostServices::detach()
{
    // Cancelled first, so that an update already queued cannot call into a plug-in that is about
    // to be destroyed. Clearing `target` does the same for calls queued by onMessageThread().
    mainThreadCallback.cancelPendingUpdate();
    plugin = mainThreadCallback.plugin = nullptr;
    target = nullptr;
    timers.detach();
    fileDescriptors.detach();
}

ClapHostServices& ClapHostServices::of (const clap_host* host)
{
    return *static_cast<ClapHostServices*> (host->host_data);
}

template <typename Call>
void ClapHostServices::onMessageThread (Call&& call)
{
    // On the message thread the call runs before this returns, so the plug-in sees its effect at
    // once. Without a target the request is dropped.
    if (onMainThread())
    {
        if (target != nullptr)
            call();
        return;
    }

    // The checks belong inside the queued lambda: between posting and running, this object may be
    // destroyed or detached. Destruction and detaching on the message thread cannot slip in
    // between the check and the call.
    juce::MessageManager::callAsync ([weak = self, later = std::forward<Call> (call)] {
        if (auto* alive = weak.get(); alive != nullptr && alive->target != nullptr)
            later();
    });
}

bool ClapHostServices::isAudioThread() const noexcept
{
    return audioThread.load() == juce::Thread::getCurrentThreadId();
}

// The exchange remembers the earlier holder and the destructor puts it back, so scopes may nest if
// they close in reverse order. With no scope open, `previous` is null and null is restored.
ClapHostServices::AudioThreadScope::AudioThreadScope (ClapHostServices& services)
    : owner (services), previous (services.audioThread.exchange (juce::Thread::getCurrentThreadId()))
{
}

ClapHostServices::AudioThreadScope::~AudioThreadScope()
{
    owner.audioThread.store (previous);
}

const void* ClapHostServices::extension (const clap_host*, const char* id)
{
    // These tables are static because the plug-in keeps the pointers it is given. All hosts in the
    // process share them, which is why the functions find their object through the host argument
    // and not through a capture.
    static const clap_host_thread_check threadCheck {
        [] (const clap_host*) { return onMainThread(); },
        [] (const clap_host* host) { return of (host).isAudioThread(); },
    };

    // The two misbehaving severities, 5 and 6, lie above CLAP_LOG_WARNING (2) and are printed too;
    // debug (0) and info (1) are dropped.
    static const clap_host_log log { [] (const clap_host*, clap_log_severity severity, const char* message) {
        // A command-line host shows what went wrong, not a plug-in's chatter.
        if (severity >= CLAP_LOG_WARNING && message != nullptr)
            std::cerr << "plug-in: " << message << "\n";
    } };

    static const clap_host_latency latency { [] (const clap_host* host) {
        auto& services = of (host);
        services.onMessageThread ([&services] { services.target->latencyChanged(); });
    } };

    static const clap_host_params params {
        [] (const clap_host* host, clap_param_rescan_flags flags) {
            auto& services = of (host);
            // `flags` is copied into the call, which may run after this function has returned.
            services.onMessageThread ([&services, flags] { services.target->parametersRescanned (flags); });
        },
        [] (const clap_host*, clap_id, clap_param_clear_flags) {}, // this host keeps no automation or modulation
        [] (const clap_host* host) {
            auto& services = of (host);
            // From the audio thread the next block carries the flush.
            if (! services.isAudioThread())
                services.onMessageThread ([&services] { services.target->flushRequested(); });
        },
    };

    static const clap_host_state state { [] (const clap_host* host) {
        auto& services = of (host);
        services.onMessageThread ([&services] { services.target->stateMarkedDirty(); });
    } };

    static const clap_host_gui gui {
        [] (const clap_host*) {}, // the hints are read again at every resize
        [] (const clap_host* host, uint32_t width, uint32_t height) {
            auto& services = of (host);
            // The message thread gets the real answer. Another thread is told true as soon as the
            // request is queued, before the target has accepted or refused it.
            if (onMainThread())
                return services.target != nullptr && services.target->guiResizeRequested (width, height);
            services.onMessageThread ([&services, width, height] { services.target->guiResizeRequested (width, height); });
            return true;
        },
        [] (const clap_host* host) {
            auto& services = of (host);
            services.onMessageThread ([&services] { services.target->guiVisibilityRequested (true); });
            // true means the request was taken; the target's own answer is not passed back.
            return true;
        },
        [] (const clap_host* host) {
            auto& services = of (host);
            services.onMessageThread ([&services] { services.target->guiVisibilityRequested (false); });
            return true;
        },
        [] (const clap_host* host, bool wasDestroyed) {
            auto& services = of (host);
            services.onMessageThread ([&services, wasDestroyed] { services.target->guiClosed (wasDestroyed); });
        },
    };

    // Flags are ignored because the event loop watches for reading alone; a request to modify them
    // is therefore accepted without any change.
    static const clap_host_posix_fd_support_t fileDescriptorSupport {
        [] (const clap_host* host, int fd, clap_posix_fd_flags_t) { return of (host).fileDescriptors.add (fd); },
        [] (const clap_host*, int, clap_posix_fd_flags_t) { return true; },
        [] (const clap_host* host, int fd) { return of (host).fileDescriptors.remove (fd); },
    };
    static const clap_host_timer_support timerSupport {
        [] (const clap_host* host, uint32_t periodMs, clap_id* timerId) {
            return timerId != nullptr && of (host).timers.add (periodMs, *timerId);
        },
        [] (const clap_host* host, clap_id timerId) { return of (host).timers.remove (timerId); },
    };

    // Where descriptors cannot be watched the entry holds null, so the plug-in gets the same
    // answer as for an extension this host doesn't know.
    const std::pair<std::string_view, const void*> extensions[] {
        { CLAP_EXT_THREAD_CHECK, &threadCheck }, { CLAP_EXT_LOG, &log },     { CLAP_EXT_LATENCY, &latency },
        { CLAP_EXT_PARAMS, &params },            { CLAP_EXT_STATE, &state }, { CLAP_EXT_GUI, &gui },
        { CLAP_EXT_TIMER_SUPPORT, &timerSupport },
        { CLAP_EXT_POSIX_FD_SUPPORT, ClapFileDescriptors::offered() ? &fileDescriptorSupport : nullptr },
    };
    // The names are compared as text, so a plug-in may pass its own copy of the id string. A null
    // id matches nothing.
    for (const auto& [name, extensionTable] : extensions)
        if (id != nullptr && name == id)
            return extensionTable;
    return nullptr;
}
} // namespace halvek::host::clap

#include "HostDrivenMessages.h"

// The framework's own message thread opens its X display.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_processors/juce_audio_processors.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif

namespace halvek::clap
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
    const clap_host_timer_support_t* timersOf (const clap_host_t& host)
    {
        const auto* timers = static_cast<const clap_host_timer_support_t*> (host.get_extension (&host, CLAP_EXT_TIMER_SUPPORT));
        return timers != nullptr && timers->register_timer != nullptr && timers->unregister_timer != nullptr ? timers : nullptr;
    }

    // A 60 Hz frame waits at most this long for the host's timer after it falls due.
    constexpr uint32_t timerPeriodMs = 5;
} // namespace

/** One for every editor of this module that is open: the framework's own thread stops with the first and starts
    again with the last. */
class HostDrivenMessages::SharedLoop
{
public:
    static std::shared_ptr<SharedLoop> acquire()
    {
        static std::weak_ptr<SharedLoop> current;
        auto loop = current.lock();

        if (loop == nullptr)
        {
            loop = std::make_shared<SharedLoop>();
            current = loop;
        }

        return loop;
    }

    void processPendingEvents() { driven.processPendingEvents(); }

private:
    juce::HostDrivenEventLoop driven;
};

bool HostDrivenMessages::hostCanDrive (const clap_host_t& hostIn)
{
    return timersOf (hostIn) != nullptr;
}

HostDrivenMessages::HostDrivenMessages (const clap_host_t& hostIn)
    : host (hostIn), loop (SharedLoop::acquire())
{
    if (const auto* timers = timersOf (host))
        timers->register_timer (&host, timerPeriodMs, &timerId);
}

HostDrivenMessages::~HostDrivenMessages()
{
    if (const auto* timers = timersOf (host); timers != nullptr && timerId != CLAP_INVALID_ID)
        timers->unregister_timer (&host, timerId);
}

void HostDrivenMessages::onTimer (clap_id id)
{
    if (id == timerId)
        loop->processPendingEvents();
}
#else
class HostDrivenMessages::SharedLoop
{
};

bool HostDrivenMessages::hostCanDrive (const clap_host_t&)
{
    return true;
}

HostDrivenMessages::HostDrivenMessages (const clap_host_t& hostIn) : host (hostIn)
{
}

HostDrivenMessages::~HostDrivenMessages() = default;

void HostDrivenMessages::onTimer (clap_id)
{
}
#endif
} // namespace halvek::clap

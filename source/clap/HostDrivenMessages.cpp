#include "HostDrivenMessages.h"

#include "PosixFdSupport.h"

// The framework's own message thread opens its X display.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_audio_processors/juce_audio_processors.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

 #include <algorithm>
 #include <vector>
#endif

namespace halvek::clap
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
    template <typename Extension>
    const Extension* complete (const clap_host_t& host, const char* id, bool (*isComplete) (const Extension&))
    {
        const auto* extension = static_cast<const Extension*> (host.get_extension (&host, id));
        return extension != nullptr && isComplete (*extension) ? extension : nullptr;
    }

    const clap_host_posix_fd_support_t* descriptorsOf (const clap_host_t& host)
    {
        return complete<clap_host_posix_fd_support_t> (host, CLAP_EXT_POSIX_FD_SUPPORT, [] (const auto& e) {
            return e.register_fd != nullptr && e.unregister_fd != nullptr;
        });
    }

    const clap_host_timer_support_t* timersOf (const clap_host_t& host)
    {
        return complete<clap_host_timer_support_t> (host, CLAP_EXT_TIMER_SUPPORT, [] (const auto& e) {
            return e.register_timer != nullptr && e.unregister_timer != nullptr;
        });
    }

    // Without descriptors to watch, a 60 Hz frame waits at most this long for the host's timer after it falls due.
    constexpr uint32_t timerPeriodMs = 5;
} // namespace

/** One for every editor of this module that is open: the framework's own thread stops with the first and starts
    again with the last. The framework's descriptors go to one host that watches them at a time (a host called
    twice for one ready descriptor would find nothing the second time). */
class HostDrivenMessages::SharedLoop : private juce::LinuxEventLoopInternal::Listener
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

    SharedLoop() { juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this); }

    ~SharedLoop() override
    {
        unwatch();
        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
    }

    void join (HostDrivenMessages& user)
    {
        users.push_back (&user);
        if (watcher == nullptr)
            watch();
    }

    void leave (HostDrivenMessages& user)
    {
        users.erase (std::remove (users.begin(), users.end(), &user), users.end());
        if (watcher == &user)
        {
            unwatch();
            watch();
        }
    }

    bool isWatchedBy (const HostDrivenMessages& user) const noexcept { return watcher == &user; }

    void processPendingEvents() { driven.processPendingEvents(); }

private:
    void fdCallbacksChanged() override
    {
        unwatch();
        watch();
    }

    void watch()
    {
        for (auto* user : users)
        {
            if (const auto* descriptors = descriptorsOf (user->host))
            {
                watcher = user;
                watched = juce::LinuxEventLoopInternal::getRegisteredFds();
                for (const auto fd : watched)
                    descriptors->register_fd (&user->host, fd, CLAP_POSIX_FD_READ);
                return;
            }
        }
    }

    void unwatch()
    {
        if (watcher != nullptr)
            if (const auto* descriptors = descriptorsOf (watcher->host))
                for (const auto fd : watched)
                    descriptors->unregister_fd (&watcher->host, fd);

        watcher = nullptr;
        watched.clear();
    }

    juce::HostDrivenEventLoop driven;
    std::vector<HostDrivenMessages*> users;
    HostDrivenMessages* watcher = nullptr;
    std::vector<int> watched;
};

bool HostDrivenMessages::hostCanDrive (const clap_host_t& hostIn)
{
    return descriptorsOf (hostIn) != nullptr || timersOf (hostIn) != nullptr;
}

HostDrivenMessages::HostDrivenMessages (const clap_host_t& hostIn)
    : host (hostIn), loop (SharedLoop::acquire())
{
    loop->join (*this);

    // A host that watches nothing of ours, however many editors it has open, calls on a timer instead.
    if (! loop->isWatchedBy (*this) && descriptorsOf (host) == nullptr)
        if (const auto* timers = timersOf (host))
            timers->register_timer (&host, timerPeriodMs, &timerId);
}

HostDrivenMessages::~HostDrivenMessages()
{
    if (const auto* timers = timersOf (host); timers != nullptr && timerId != CLAP_INVALID_ID)
        timers->unregister_timer (&host, timerId);

    loop->leave (*this);
}

void HostDrivenMessages::onTimer (clap_id id)
{
    if (id == timerId)
        loop->processPendingEvents();
}

void HostDrivenMessages::onFileDescriptor()
{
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

void HostDrivenMessages::onFileDescriptor()
{
}
#endif
} // namespace halvek::clap

#pragma once

#include <clap/ext/timer-support.h>
#include <clap/host.h>

#include <memory>

namespace halvek::clap
{
/** On Linux, while an editor is open, the framework's messages and window events run on the host's main thread,
    on a timer the host keeps; the rest of the time a thread of the framework's own, asleep until there is work,
    runs them. Elsewhere the framework uses the host's own message loop and this does nothing. */
class HostDrivenMessages
{
public:
    /** Whether this host can keep the timer it needs. */
    static bool hostCanDrive (const clap_host_t& host);

    /** Takes the messages over to the host's main thread; call it there. */
    explicit HostDrivenMessages (const clap_host_t& host);
    ~HostDrivenMessages();

    /** The host's timer: runs whatever is due. */
    void onTimer (clap_id timerId);

private:
    class SharedLoop;
    const clap_host_t& host;
    std::shared_ptr<SharedLoop> loop;
    clap_id timerId = CLAP_INVALID_ID;
};
} // namespace halvek::clap

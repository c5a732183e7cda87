#pragma once

#include <clap/ext/timer-support.h>
#include <clap/host.h>

#include <memory>

namespace halvek::clap
{
/** On Linux, while an editor is open, the framework's messages and window events run on the host's main thread:
    the host watches the framework's file descriptors in its own event loop where it can (posix-fd-support), so
    nothing runs until there is work, or else calls on a short timer it keeps (timer-support). The rest of the time
    a thread of the framework's own, asleep until there is work, runs them. Elsewhere the framework uses the host's
    own message loop and this does nothing. */
class HostDrivenMessages
{
public:
    /** Whether this host can run the messages, one way or the other. */
    static bool hostCanDrive (const clap_host_t& host);

    /** Takes the messages over to the host's main thread; call it there. */
    explicit HostDrivenMessages (const clap_host_t& host);
    ~HostDrivenMessages();

    /** The host's timer or one of the watched descriptors: runs whatever is due. */
    void onTimer (clap_id timerId);
    void onFileDescriptor();

    const clap_host_t& host;

private:
    class SharedLoop;
    std::shared_ptr<SharedLoop> loop;
    clap_id timerId = CLAP_INVALID_ID;
};
} // namespace halvek::clap

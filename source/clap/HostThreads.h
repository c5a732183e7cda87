#pragma once

#include <clap/ext/thread-check.h>
#include <clap/host.h>

namespace halvek::clap
{
/** Which of the host's threads a call arrives on, as the host tells it; a host that cannot tell is trusted. */
class HostThreads
{
public:
    explicit HostThreads (const clap_host_t& host);

    bool onMainThread() const;
    bool onAudioThread() const;

private:
    const clap_host_t& host;
    const clap_host_thread_check_t* check;
};
} // namespace halvek::clap

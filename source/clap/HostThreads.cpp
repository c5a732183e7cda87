/*
 * Asks the host's thread-check extension, looked up at construction, which thread is calling; both
 * answers are true when the extension or the function needed is missing.
 */
#include "HostThreads.h"

namespace halvek::clap
{
HostThreads::HostThreads (const clap_host_t& hostIn)
    : host (hostIn),
      check (static_cast<const clap_host_thread_check_t*> (hostIn.get_extension (&hostIn, CLAP_EXT_THREAD_CHECK)))
{
}

bool HostThreads::onMainThread() const
{
    return check == nullptr || check->is_main_thread == nullptr || check->is_main_thread (&host);
}

bool HostThreads::onAudioThread() const
{
    return check == nullptr || check->is_audio_thread == nullptr || check->is_audio_thread (&host);
}
} // namespace halvek::clap

/*
 * Ties the descriptors a plug-in registers to JUCE's Linux event loop: add() registers a callback
 * that ends in ready(), and `watched` records what is registered so that remove() and detach() can
 * undo it. Both add() and remove() refuse off the message thread, and refuse everything on other
 * platforms.
 */
#include "ClapFileDescriptors.h"

#include "PosixFdSupport.h"

#include <juce_events/juce_events.h>

#include <algorithm>

#if defined(__linux__)
 #include <poll.h>
#endif

namespace halvek::host::clap
{
ClapFileDescriptors::ClapFileDescriptors() = default;

ClapFileDescriptors::~ClapFileDescriptors()
{
    detach();
}

void ClapFileDescriptors::attach (const clap_plugin& clapPlugin)
{
    plugin = &clapPlugin;
}

void ClapFileDescriptors::detach()
{
    // Walks a copy, because remove() erases from `watched` and would invalidate the iterators of a
    // loop over it.
    for (const auto fd : std::vector<int> (watched))
        remove (fd);
    plugin = nullptr;
}

void ClapFileDescriptors::ready (int fd)
{
    // Asked when called: a plug-in answers for its extensions once initialised.
    if (plugin == nullptr)
        return;
    if (const auto* support = static_cast<const clap_plugin_posix_fd_support_t*> (plugin->get_extension (plugin, CLAP_EXT_POSIX_FD_SUPPORT)))
        support->on_fd (plugin, fd, CLAP_POSIX_FD_READ);
}

bool ClapFileDescriptors::add (int fd)
{
#if defined(__linux__)
    // A second add() of the same descriptor is refused, so one entry in `watched` stands for one
    // registered callback.
    if (! juce::MessageManager::existsAndIsCurrentThread() || std::find (watched.begin(), watched.end(), fd) != watched.end())
        return false;

    // The callback holds `this`, so it has to be unregistered before this object goes.
    juce::LinuxEventLoop::registerFdCallback (fd, [this] (int readyFd) { ready (readyFd); }, POLLIN);
    watched.push_back (fd);
    return true;
#else
    juce::ignoreUnused (fd);
    return false;
#endif
}

bool ClapFileDescriptors::remove (int fd)
{
#if defined(__linux__)
    const auto found = std::find (watched.begin(), watched.end(), fd);
    if (! juce::MessageManager::existsAndIsCurrentThread() || found == watched.end())
        return false;

    juce::LinuxEventLoop::unregisterFdCallback (fd);
    watched.erase (found);
    return true;
#else
    juce::ignoreUnused (fd);
    return false;
#endif
}
} // namespace halvek::host::clap

#pragma once

#include <clap/plugin.h>

#include <vector>

namespace halvek::host::clap
{
/** The file descriptors a plug-in asks the host to watch (Linux): each watched by the message loop, which calls the
    plug-in's on_fd when one is ready to read. Elsewhere the host offers no such thing. */
class ClapFileDescriptors
{
public:
    ClapFileDescriptors();
    ~ClapFileDescriptors();

    static constexpr bool offered() noexcept
    {
#if defined(__linux__)
        return true;
#else
        return false;
#endif
    }

    void attach (const clap_plugin& plugin);

    /** Watches nothing more: the plug-in is going. */
    void detach();

    bool add (int fd);
    bool remove (int fd);

private:
    void ready (int fd);

    const clap_plugin* plugin = nullptr;
    std::vector<int> watched;
};
} // namespace halvek::host::clap

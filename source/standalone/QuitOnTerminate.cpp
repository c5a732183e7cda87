// JUCE's standalone wrapper quits cleanly on Linux, saving the plug-in's state and audio settings, when it gets
// SIGINT; SIGTERM, which a session's end or a plain `kill` sends, would end it on the spot. Pass it on as SIGINT.

#include <csignal>
#include <unistd.h>

namespace
{
void passOnAsInterrupt (int)
{
    ::kill (::getpid(), SIGINT);
}

struct QuitOnTerminate
{
    QuitOnTerminate()
    {
        struct sigaction action {};
        action.sa_handler = passOnAsInterrupt;
        sigemptyset (&action.sa_mask);
        sigaction (SIGTERM, &action, nullptr);
    }
};

const QuitOnTerminate quitOnTerminate;
} // namespace

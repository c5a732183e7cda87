#include "OpenWithSystem.h"

#if ! (JUCE_WINDOWS || JUCE_MAC)
 #include <cerrno>
 #include <spawn.h>
 #include <sys/wait.h>
 #include <unistd.h>

extern char** environ;
#endif

namespace halvek
{
#if ! (JUCE_WINDOWS || JUCE_MAC)
namespace
{
    // Started from a child that ends at once, the opener belongs to the system's init, which reaps it: started from
    // the host's process, each one would stay behind as an ended process for as long as the host runs.
    bool startDetached (const juce::StringArray& command)
    {
        std::vector<std::string> words;
        for (const auto& word : command)
            words.push_back (word.toStdString());
        std::vector<char*> arguments;
        for (auto& word : words)
            arguments.push_back (word.data());
        arguments.push_back (nullptr);

        const auto child = fork();
        if (child < 0)
            return false;
        if (child == 0)
        {
            pid_t opener = 0;
            _exit (posix_spawnp (&opener, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 ? 0 : 1);
        }

        int status = 0;
        while (waitpid (child, &status, 0) < 0)
            if (errno != EINTR)
                return false;
        return WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }
} // namespace
#endif

bool openWithSystem (const juce::File& fileOrFolder)
{
    if (! fileOrFolder.exists())
        return false;
#if JUCE_WINDOWS || JUCE_MAC
    return fileOrFolder.startAsProcess();
#else
    return startDetached ({ "xdg-open", fileOrFolder.getFullPathName() });
#endif
}
} // namespace halvek

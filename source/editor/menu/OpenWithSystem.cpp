#include "OpenWithSystem.h"

namespace halvek
{
bool openWithSystem (const juce::File& fileOrFolder)
{
    if (! fileOrFolder.exists())
        return false;
#if JUCE_WINDOWS || JUCE_MAC
    return fileOrFolder.startAsProcess();
#else
    juce::ChildProcess opener;
    return opener.start (juce::StringArray { "xdg-open", fileOrFolder.getFullPathName() }, 0);
#endif
}
} // namespace halvek

#pragma once

#include <juce_core/juce_core.h>

namespace halvek
{
// Opens a page in the user's browser or a folder in the file manager. The path goes to the opener as an
// argument of its own, never through a shell, so no character in it can change the command.
bool openWithSystem (const juce::File& fileOrFolder);
} // namespace halvek

#pragma once

#include <mutex>

namespace halvek::art
{
// The painters run on a thread pool, but JUCE's FreeType typefaces share one face per font
// between threads without a lock: every painter that sets text holds this while it does.
inline std::mutex& textMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace halvek::art

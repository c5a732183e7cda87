#include "WindowCapture.h"

// Platforms without a window capture of ours: the caller reports that it has no picture.
namespace halvek::host
{
juce::Image captureWindow (juce::Component&)
{
    return {};
}

void keepGoingOnWindowSystemErrors() {}
} // namespace halvek::host

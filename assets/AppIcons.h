#pragma once

#include <juce_graphics/juce_graphics.h>

// The programs' desktop icons, drawn from the editor's own pictures so they look like the panel they open.
namespace halvek::art
{
enum class AppIcon
{
    glisk,
    tamselMaster
};

// `artwork` is the folder the embedded pictures were painted into; an empty image if they are missing.
juce::Image paintAppIcon (AppIcon icon, const juce::File& artwork, int size);
} // namespace halvek::art

#pragma once

#include "host/AudioFiles.h"
#include "host/PluginSetup.h"

#include <optional>

namespace halvek::host
{
/** Several files through the same settings, each through a fresh instance of the plug-in. */
struct AlbumRequest
{
    PluginSetup setup;
    juce::Array<juce::File> inputs; // files, or folders whose WAV and AIFF files are all taken
    juce::File outputFolder;        // none: the inputs are only measured
    std::optional<SampleFormat> format;
    bool printReport = false; // each file's full report before the summary
    juce::File reportJson;
    std::optional<double> targetLufs;
    bool normalise = false;
    double ceilingDbtp = -1.0;
};

/** Renders (or measures) every file, says how each went and prints a summary of all; 0 when every file
    was done as asked, 1 when one could not be read, rendered or written, or was left unnormalised. */
int runAlbum (const AlbumRequest& request);
} // namespace halvek::host

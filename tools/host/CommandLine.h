#pragma once

#include "host/AudioFiles.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace halvek::host
{
/** Everything a command line asks of the host tool. */
struct Options
{
    juce::File plugin;
    bool info = false, listPresets = false, edit = false;
    juce::String preset, userPreset;
    juce::StringArray settings;
    juce::File loadState, saveState, input, output, screenshot, reportJson, outputDir;
    juce::Array<juce::File> inputs;
    bool report = false, normalise = false;
    std::optional<double> targetLufs;
    double ceilingDbtp = -1.0;
    std::optional<juce::Rectangle<int>> windowSize;
    float displayScale = 1.0f;
    std::optional<SampleFormat> outputFormat;
    double demoSeconds = 0.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::optional<double> writeDemoSeconds;
    juce::File writeDemoFile;

    bool isAlbum() const;
};

/** Reads the command line into `options`. When it has answered by itself (--help, --version) or the line is
    wrong, it has said so and returns the exit status to leave with: 0, or 2 with the usage. */
std::optional<int> parseCommandLine (int argc, const char* const* argv, Options& options);
} // namespace halvek::host

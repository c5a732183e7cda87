// Command-line host: loads a built VST3 bundle the way a DAW does and renders audio through it.

#include "host/AlbumRun.h"
#include "host/AudioFiles.h"
#include "host/AudioLoudness.h"
#include "host/CommandLine.h"
#include "host/DemoProgramme.h"
#include "host/EditorScreenshot.h"
#include "host/EditorWindow.h"
#include "host/OfflineRender.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/UserPresetSaving.h"
#include "host/VirtualDisplay.h"
#include "loudness/LoudnessTable.h"

#include <FactoryPresets.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace
{
using namespace halvek::host;

/** The demo programme on its own, so another host can play exactly what --demo renders. */
int writeDemo (const Options& options)
{
    // main comes here only when writeDemoSeconds is set, which this dereference relies on.
    const auto seconds = *options.writeDemoSeconds;
    if (seconds <= 0.0)
    {
        std::cerr << "--write-demo takes a length in seconds above 0\n";
        return 1;
    }

    // A length above ten minutes is cut to 600 seconds without a message: 900 writes 600.
    if (! writeWav (options.writeDemoFile, makeDemoProgramme (options.sampleRate, juce::jmin (seconds, 600.0)),
                    options.sampleRate, SampleFormat::float32))
    {
        std::cerr << "cannot write " << options.writeDemoFile.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}

int listPresets (const Options& options)
{
    const auto description = PluginLoader::describe (options.plugin);
    if (description == nullptr)
    {
        std::cerr << "cannot load plug-in: no plug-in in " << options.plugin.getFullPathName() << "\n";
        return 1;
    }

    // The presets are looked up by the name in the plug-in's description, not asked of a running
    // instance.
    for (const auto& preset : halvek::factoryPresetsFor (description->name.toStdString()))
        std::cout << preset.name << " \u2014 " << preset.description << "\n";
    return 0;
}

void printInfo (juce::AudioPluginInstance& plugin, const juce::PluginDescription& description)
{
    juce::StringArray programs;
    // The size is read before the add, so it serves as the index: the first program is listed as
    // 0.
    for (const auto& name : PluginLoader::programNames (plugin))
        programs.add (juce::String (programs.size()) + ": \"" + name + "\"");

    std::cout << "name:       " << plugin.getName() << "\n"
              << "vendor:     " << description.manufacturerName << "\n"
              << "version:    " << description.version << "\n"
              << "category:   " << description.category << "\n"
              << "latency:    " << plugin.getLatencySamples() << " samples\n"
              << "programs:   " << programs.size() << (programs.isEmpty() ? "" : " (" + programs.joinIntoString (", ") + ")")
              << "\nbuses:      " << plugin.getBus (true, 0)->getName() << " -> " << plugin.getBus (false, 0)->getName()
              << "\nparameters (--set takes the name or the plug-in's own ID):\n";

    // Padding lengthens short texts but never cuts long ones, so a name above 20 characters pushes
    // the rest of its row to the right.
    for (auto* parameter : plugin.getParameters())
        std::cout << "  " << parameter->getName (64).paddedRight (' ', 20) << " "
                  << parameter->getText (parameter->getValue(), 32).paddedRight (' ', 8) << " default "
                  << parameter->getText (parameter->getDefaultValue(), 32).paddedRight (' ', 8) << " " << describeRange (*parameter)
                  << "\n";
}

float peakDecibels (const juce::AudioBuffer<float>& audio)
{
    // The magnitude is the largest over all channels: 1.0 gives 0 dB, 0.5 about -6.02. Silence
    // gives JUCE's floor of -100 dB instead of minus infinity.
    return juce::Decibels::gainToDecibels (audio.getMagnitude (0, audio.getNumSamples()));
}

void warnIfClipped (const juce::AudioBuffer<float>& rendered, SampleFormat format)
{
    const auto clipped = countClippedSamples (rendered, format);
    if (clipped == 0)
        return;

    // juce::String writes a minus but no plus, hence the sign added by hand: a peak of 1.25 reads
    // +1.94 dBFS.
    const auto peak = peakDecibels (rendered);
    std::cerr << "warning: the output peaks at " << (peak > 0.0f ? "+" : "") << juce::String (peak, 2) << " dBFS; the "
              << describe (format) << " file clips " << clipped << " samples at full scale (--bits 32f keeps them)\n";
}

PluginSetup setupOf (const Options& options)
{
    // The values are matched by position, so their order must follow PluginSetup. Single runs and
    // album runs both get their setup here.
    return { options.plugin, options.loadState, options.preset, options.settings, options.blockSize };
}

/** Prints and writes the loudness report asked for; false when it cannot be written. */
bool reportLoudness (const Options& options, const std::optional<LoudnessFigures>& inputFigures,
                     const std::optional<LoudnessFigures>& outputFigures)
{
    // No message is needed here: figuresOf has already printed why the figures are lacking.
    if (! inputFigures)
        return false;

    if (options.report)
        std::cout << formatReport (*inputFigures, outputFigures);

    // An empty File means that no JSON was asked for. The printed report is already out when this
    // write fails.
    if (options.reportJson != juce::File() && ! options.reportJson.replaceWithText (reportJson (*inputFigures, outputFigures) + "\n"))
    {
        std::cerr << "cannot write " << options.reportJson.getFullPathName() << "\n";
        return false;
    }
    return true;
}

// Takes one plug-in instance through every step asked for, in a fixed order: edit, render,
// screenshot, state, user preset. What the user sets in the editor is therefore what the later
// steps work with. A failing step returns 1 at once and skips the rest; only a refused
// normalisation lets the run go on and shows in the exit code at the end.
int run (const Options& options)
{
    juce::AudioBuffer<float> audio;
    double sampleRate = options.sampleRate;
    auto outputFormat = SampleFormat::float32;

    if (options.input != juce::File())
    {
        juce::String problem;
        auto input = readAudioFile (options.input, problem);
        if (! input)
        {
            std::cerr << "cannot read " << options.input.getFullPathName() << ": " << problem << "\n";
            return 1;
        }
        // The file's own sample rate replaces the one from the options, and its sample format
        // becomes the default for the output.
        audio = std::move (input->audio);
        sampleRate = input->sampleRate;
        outputFormat = input->format;
    }

    // The demo takes the place of any audio read above, at the sample rate that holds by now.
    if (options.demoSeconds > 0.0)
        audio = makeDemoProgramme (sampleRate, juce::jmin (options.demoSeconds, 600.0));

    juce::String problem;
    // Only mono audio opens the plug-in with one channel. An empty buffer has none and so gets
    // two, which lets --info or --edit work without any audio.
    auto plugin = openConfigured (setupOf (options), audio.getNumChannels() == 1 ? 1 : 2, sampleRate, true, problem);
    const auto description = PluginLoader::describe (options.plugin);
    if (plugin == nullptr || description == nullptr)
    {
        // problem belongs to the failed opening; when only the description is missing, it has
        // nothing to say about that.
        std::cerr << (plugin == nullptr ? problem : "cannot load plug-in: no description") << "\n";
        return 1;
    }

    if (options.info)
        printInfo (*plugin, *description);

    if (options.edit && ! editInWindow (*plugin, options.displayScale, problem))
    {
        std::cerr << "cannot edit: " << problem << "\n";
        return 1;
    }

    // A loudness target needs the measurement even when no report is printed, so the two wishes
    // are kept apart.
    const auto wantsReport = options.report || options.reportJson != juce::File();
    const auto wantsFigures = wantsReport || options.targetLufs.has_value();
    if (wantsFigures && audio.getNumSamples() == 0)
    {
        std::cerr << "a loudness report needs --input or --demo\n";
        return 1;
    }

    // The input is measured while the plug-in renders, the output as it comes out.
    std::unique_ptr<LoudnessFollower> inputMeter, outputMeter;
    if (wantsFigures && (inputMeter = followLoudness (audio, sampleRate, problem)) == nullptr)
    {
        std::cerr << problem << "\n";
        return 1;
    }
    // The whole input exists already, so one call declares all its frames final. The output's
    // follower gets its count from the render callback instead.
    if (inputMeter != nullptr)
        inputMeter->framesFinal (audio.getNumSamples());
    const auto figuresOf = [&] (std::unique_ptr<LoudnessFollower>& meter) {
        // Without a meter the result is empty and nothing is printed; a measurement that fails is
        // empty too, but gives its reason.
        auto figures = meter != nullptr ? followedFigures (*meter, problem) : std::nullopt;
        if (meter != nullptr && ! figures)
            std::cerr << problem << "\n";
        return figures;
    };

    bool leftUnnormalised = false;
    if (audio.getNumSamples() > 0 && options.output != juce::File())
    {
        // The buffer has its full size before the follower is attached, because follower and
        // renderer share it while it fills.
        juce::AudioBuffer<float> rendered (audio.getNumChannels(), audio.getNumSamples());
        if (wantsFigures && (outputMeter = followLoudness (rendered, sampleRate, problem)) == nullptr)
        {
            std::cerr << problem << "\n";
            return 1;
        }
        renderInto (*plugin, audio, options.blockSize, rendered, [&] (int done) {
            if (outputMeter != nullptr)
                outputMeter->framesFinal (done);
        });

        // Both figures are taken after the render has ended and before landOnTarget gets the
        // buffer, so they describe the plug-in's own output.
        const auto inputFigures = figuresOf (inputMeter);
        auto outputFigures = figuresOf (outputMeter);
        if (wantsFigures && ! (inputFigures && outputFigures))
            return 1;

        // A target implies wantsFigures, so the check above has made sure that outputFigures holds
        // a value.
        if (options.targetLufs)
        {
            // The gain is printed even when normalising was not asked for, as a measurement only.
            const auto match = landOnTarget (rendered, *outputFigures, *options.targetLufs, options.ceilingDbtp, options.normalise);
            if (match.gainDb)
                std::cout << "gain to " << juce::String (*options.targetLufs, 1) << " LUFS: "
                          << (*match.gainDb > 0.0 ? "+" : "") << juce::String (*match.gainDb, 2) << " dB\n";
            if (options.normalise && match.allowed)
                std::cout << "normalised\n";
            else if (options.normalise)
            {
                // The file is still written after a refusal; the flag makes the exit code 1 once
                // everything else is done.
                std::cerr << match.refusal << "\n";
                leftUnnormalised = true;
            }
        }

        // A format given on the command line wins, then the input file's, then 32-bit float for
        // the demo.
        const auto format = options.outputFormat.value_or (outputFormat);
        if (! writeWav (options.output, rendered, sampleRate, format))
        {
            std::cerr << "cannot write " << options.output.getFullPathName() << "\n";
            return 1;
        }
        warnIfClipped (rendered, format);

        std::cout << "rendered " << rendered.getNumSamples() << " samples at " << sampleRate << " Hz through "
                  << plugin->getName() << " (latency " << plugin->getLatencySamples() << " compensated), peak "
                  << juce::String (peakDecibels (audio), 2) << " dBFS in, " << juce::String (peakDecibels (rendered), 2)
                  << " dBFS out -> " << options.output.getFullPathName() << "\n";

        if (wantsReport && ! reportLoudness (options, inputFigures, outputFigures))
            return 1;
    }
    else if (wantsReport && ! reportLoudness (options, figuresOf (inputMeter), std::nullopt))
    {
        return 1;
    }

    if (options.screenshot != juce::File())
    {
        // The length is the demo's, or that of the input up to ten seconds: 144000 samples at
        // 48000 Hz give 3, a minute gives 10. The request only points to audio, which must outlive
        // the call.
        ScreenshotRequest request { options.screenshot, options.windowSize, &audio, sampleRate, options.blockSize,
                                    options.demoSeconds > 0.0 ? options.demoSeconds
                                                              : juce::jmin (10.0, audio.getNumSamples() / sampleRate),
                                    options.displayScale };
        if (! takeEditorScreenshot (*plugin, request, problem))
        {
            std::cerr << "no screenshot: " << problem << "\n";
            return 1;
        }
        std::cout << "screenshot of the editor -> " << options.screenshot.getFullPathName() << "\n";
    }

    if (options.saveState != juce::File())
    {
        juce::MemoryBlock state;
        // Read after the editor, render and screenshot, so the state is the plug-in's as those
        // left it.
        plugin->getStateInformation (state);
        if (! options.saveState.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "cannot write " << options.saveState.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "state saved to " << options.saveState.getFullPathName() << "\n";
    }

    if (options.userPreset.isNotEmpty())
    {
        if (const auto saved = saveUserPreset (*plugin, options.userPreset); saved.failed())
        {
            std::cerr << "preset not saved: " << saved.getErrorMessage() << "\n";
            return 1;
        }
        std::cout << "saved as your preset \"" << options.userPreset << "\"\n";
    }

    plugin->releaseResources();
    return leftUnnormalised ? 1 : 0;
}
} // namespace

// Sorts out which job the command line asks for. The raw arguments are searched for --screenshot
// first, since the display must be there before JUCE's GUI starts and nothing is parsed yet. Exit
// code 2 stands for options that don't go together, 1 for a job that failed.
int main (int argc, char* argv[])
{
    // A screenshot needs a display.
    if (std::any_of (argv + 1, argv + argc, [] (const char* arg) { return std::strcmp (arg, "--screenshot") == 0; }))
        runInVirtualDisplayIfNeeded (argc, argv);

    Options options;
    // The test is whether a status is present, not its value: a status of 0 ends the program as
    // well.
    if (const auto status = parseCommandLine (argc, argv, options))
        return *status;

    // Lives until main returns, so it outlasts the plug-in instance that run opens and destroys.
    juce::ScopedJuceInitialiser_GUI juce;

    // Writing the demo comes before listing presets, and both before any run; the first one asked
    // for is the only one done.
    if (options.writeDemoSeconds.has_value())
        return writeDemo (options);

    if (options.listPresets)
        return listPresets (options);

    if (! options.isAlbum())
        return run (options);

    if (options.output != juce::File() || options.demoSeconds > 0.0 || options.screenshot != juce::File()
        || options.saveState != juce::File() || options.userPreset.isNotEmpty() || options.info || options.edit)
    {
        std::cerr << "an album run takes --input files or folders and --output-dir, not --output, --demo, --edit, "
                     "--screenshot, --save-state, --save-user-preset or --info\n";
        return 2;
    }
    // One of the four is enough: a folder for the results, a printed report, a JSON report or a
    // loudness target.
    if (options.outputDir == juce::File() && ! options.report && options.reportJson == juce::File() && ! options.targetLufs)
    {
        std::cerr << "several inputs need --output-dir, or --report to measure them\n";
        return 2;
    }

    // Matched by position too, so a new field must go in at the same place here and in what
    // runAlbum takes.
    return runAlbum ({ setupOf (options), options.inputs, options.outputDir, options.outputFormat, options.report,
                       options.reportJson, options.targetLufs, options.normalise, options.ceilingDbtp });
}

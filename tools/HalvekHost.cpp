// Command-line host: loads a built VST3 bundle the way a DAW does and renders audio through it.

#include "host/AlbumRun.h"
#include "host/AudioFiles.h"
#include "host/AudioLoudness.h"
#include "host/DemoProgramme.h"
#include "host/EditorScreenshot.h"
#include "host/OfflineRender.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/VirtualDisplay.h"
#include "loudness/LoudnessTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstring>
#include <iostream>

namespace
{
using namespace halvek::host;

const char* const usage = R"(usage: halvek-host PLUGIN.vst3 [options]
       halvek-host --write-demo SECONDS FILE.wav [--rate HZ]
       halvek-host --version
  --info               print identity, buses, parameters and latency
  --set ID=VALUE       set a parameter by ID or name to a number in its range (its unit optional)
                       or, for a switch, on or off (repeatable)
  --load-state FILE    restore a saved state before the --set values
  --save-state FILE    write the plug-in's state after all settings
  --input FILE.wav     audio to render; several --input files, or a folder (its WAV and AIFF
                       files), make an album run: each file through a fresh instance with the same
                       settings into --output-dir, with progress and a summary of every file
  --output-dir DIR     where an album run writes its files, under their own names (as WAV, in
                       the input's sample format unless --bits says otherwise); never over an input
  --demo SECONDS       render the built-in demo programme instead of a file
  --output FILE.wav    where the rendered audio is written: 32-bit float WAV from float input or
                       the demo, 24-bit from integer input, unless --bits says otherwise
  --bits 16|24|32f     sample format of the output WAV
  --report             print the loudness (EBU R128: integrated, range, maximum momentary and
                       short-term), sample peak and true peak of the input and of the output, with
                       the change; without --output, of the input alone
  --report-json FILE   write the same figures as JSON, for scripts
  --target-lufs X      report for each output the gain that lands its integrated loudness on X
  --normalise          apply that gain as the last stage, unless the true peak would then pass
                       the ceiling (the file is then written unnormalised and the status is 1)
  --ceiling-dbtp X     the true-peak ceiling for --normalise (default -1)
  --screenshot FILE.png
                       open the editor in a real window and write what it shows; with --demo or
                       --input the audio plays through the plug-in in real time first (a virtual
                       display is started when there is none)
  --size WxH           window size for --screenshot (the plug-in keeps it within its limits)
  --scale S            display scale for --screenshot, as a host sets it on a high-density display
                       (1 to 4; the window grows by S)
  --rate HZ            sample rate when rendering the demo (default 48000)
  --block N            host block size (default 512)
  --write-demo SECONDS FILE.wav
                       write the demo programme itself (32-bit float), for other hosts to play
)";

/** The demo programme on its own, so another host can play exactly what --demo renders. */
int writeDemo (const juce::StringArray& args)
{
    const auto seconds = args[1].getDoubleValue();
    auto rate = 48000.0;
    if (args.size() == 5 && args[3] == "--rate")
        rate = args[4].getDoubleValue();
    else if (args.size() != 3)
        return 2;

    if (seconds <= 0.0 || rate < 8000.0 || rate > 768000.0)
    {
        std::cerr << "--write-demo takes a length in seconds and a rate of 8000 to 768000 Hz\n";
        return 1;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[2]);
    if (! writeWav (file, makeDemoProgramme (rate, juce::jmin (seconds, 600.0)), rate, SampleFormat::float32))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}

struct Options
{
    juce::File plugin;
    bool info = false;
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
};

bool parse (const juce::StringArray& args, Options& options, juce::String& error)
{
    if (args.isEmpty())
    {
        error = "no plug-in given";
        return false;
    }

    options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& flag = args[i];
        const bool takesValue = flag != "--info" && flag != "--report" && flag != "--normalise";

        if (takesValue && i + 1 >= args.size())
        {
            error = flag + " needs a value";
            return false;
        }

        const auto value = takesValue ? args[++i] : juce::String();
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (value);

        if (flag == "--info")               options.info = true;
        else if (flag == "--report")        options.report = true;
        else if (flag == "--report-json")   options.reportJson = file;
        else if (flag == "--set")           options.settings.add (value);
        else if (flag == "--load-state")    options.loadState = file;
        else if (flag == "--save-state")    options.saveState = file;
        else if (flag == "--input")         options.inputs.add (file);
        else if (flag == "--output-dir")    options.outputDir = file;
        else if (flag == "--normalise")     options.normalise = true;
        else if (flag == "--target-lufs" || flag == "--ceiling-dbtp")
        {
            const auto number = value.getDoubleValue();
            if (! value.trim().containsOnly ("-+0123456789.") || number < -70.0 || number > 0.0)
            {
                error = flag + " takes a level from -70 to 0, not " + value;
                return false;
            }
            if (flag == "--target-lufs")
                options.targetLufs = number;
            else
                options.ceilingDbtp = number;
        }
        else if (flag == "--output")        options.output = file;
        else if (flag == "--screenshot")    options.screenshot = file;
        else if (flag == "--size")
        {
            const auto width = value.upToFirstOccurrenceOf ("x", false, false);
            const auto height = value.fromFirstOccurrenceOf ("x", false, false);
            if (! width.containsOnly ("0123456789") || ! height.containsOnly ("0123456789")
                || width.getIntValue() < 1 || height.getIntValue() < 1)
            {
                error = "--size takes WIDTHxHEIGHT in pixels, not " + value;
                return false;
            }
            options.windowSize = juce::Rectangle<int> (width.getIntValue(), height.getIntValue());
        }
        else if (flag == "--scale")
        {
            options.displayScale = value.getFloatValue();
            if (! value.containsOnly ("0123456789.") || options.displayScale < 1.0f || options.displayScale > 4.0f)
            {
                error = "--scale takes a display scale from 1 to 4, not " + value;
                return false;
            }
        }
        else if (flag == "--demo")          options.demoSeconds = value.getDoubleValue();
        else if (flag == "--rate")          options.sampleRate = value.getDoubleValue();
        else if (flag == "--block")         options.blockSize = value.getIntValue();
        else if (flag == "--bits")
        {
            options.outputFormat = parseSampleFormat (value);
            if (! options.outputFormat)
            {
                error = "--bits takes 16, 24 or 32f, not " + value;
                return false;
            }
        }
        else
        {
            error = "unknown option " + flag;
            return false;
        }
    }

    if (options.sampleRate < 8000.0 || options.sampleRate > 768000.0 || options.blockSize < 1)
    {
        error = "unsupported rate or block size";
        return false;
    }

    if (options.normalise && ! options.targetLufs)
    {
        error = "--normalise needs --target-lufs";
        return false;
    }

    if (options.normalise && options.output == juce::File() && options.outputDir == juce::File())
    {
        error = "--normalise needs files to write: --output or --output-dir";
        return false;
    }

    if (options.inputs.size() == 1 && ! options.inputs.getFirst().isDirectory())
        options.input = options.inputs.getFirst();

    return true;
}

void printInfo (juce::AudioPluginInstance& plugin, const juce::PluginDescription& description)
{
    juce::StringArray programs;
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

    for (auto* parameter : plugin.getParameters())
        std::cout << "  " << parameter->getName (64).paddedRight (' ', 20) << " "
                  << parameter->getText (parameter->getValue(), 32).paddedRight (' ', 8) << " default "
                  << parameter->getText (parameter->getDefaultValue(), 32).paddedRight (' ', 8) << " " << describeRange (*parameter)
                  << "\n";
}

float peakDecibels (const juce::AudioBuffer<float>& audio)
{
    return juce::Decibels::gainToDecibels (audio.getMagnitude (0, audio.getNumSamples()));
}

void warnIfClipped (const juce::AudioBuffer<float>& rendered, SampleFormat format)
{
    const auto clipped = countClippedSamples (rendered, format);
    if (clipped == 0)
        return;

    const auto peak = peakDecibels (rendered);
    std::cerr << "warning: the output peaks at " << (peak > 0.0f ? "+" : "") << juce::String (peak, 2) << " dBFS; the "
              << describe (format) << " file clips " << clipped << " samples at full scale (--bits 32f keeps them)\n";
}

PluginSetup setupOf (const Options& options)
{
    return { options.plugin, options.loadState, options.settings, options.blockSize };
}

/** Prints and writes the loudness report asked for; false when it cannot be written. */
bool reportLoudness (const Options& options, const std::optional<LoudnessFigures>& inputFigures,
                     const std::optional<LoudnessFigures>& outputFigures)
{
    if (! inputFigures)
        return false;

    if (options.report)
        std::cout << formatReport (*inputFigures, outputFigures);

    if (options.reportJson != juce::File() && ! options.reportJson.replaceWithText (reportJson (*inputFigures, outputFigures) + "\n"))
    {
        std::cerr << "cannot write " << options.reportJson.getFullPathName() << "\n";
        return false;
    }
    return true;
}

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
        audio = std::move (input->audio);
        sampleRate = input->sampleRate;
        outputFormat = input->format;
    }

    if (options.demoSeconds > 0.0)
        audio = makeDemoProgramme (sampleRate, juce::jmin (options.demoSeconds, 600.0));

    juce::String problem;
    auto plugin = openConfigured (setupOf (options), audio.getNumChannels() == 1 ? 1 : 2, sampleRate, true, problem);
    const auto description = PluginLoader::describe (options.plugin);
    if (plugin == nullptr || description == nullptr)
    {
        std::cerr << (plugin == nullptr ? problem : "cannot load plug-in: no description") << "\n";
        return 1;
    }

    if (options.info)
        printInfo (*plugin, *description);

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
    if (inputMeter != nullptr)
        inputMeter->framesFinal (audio.getNumSamples());
    const auto figuresOf = [&] (std::unique_ptr<LoudnessFollower>& meter) {
        auto figures = meter != nullptr ? followedFigures (*meter, problem) : std::nullopt;
        if (meter != nullptr && ! figures)
            std::cerr << problem << "\n";
        return figures;
    };

    bool leftUnnormalised = false;
    if (audio.getNumSamples() > 0 && options.output != juce::File())
    {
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

        const auto inputFigures = figuresOf (inputMeter);
        auto outputFigures = figuresOf (outputMeter);
        if (wantsFigures && ! (inputFigures && outputFigures))
            return 1;

        if (options.targetLufs)
        {
            const auto match = landOnTarget (rendered, *outputFigures, *options.targetLufs, options.ceilingDbtp, options.normalise);
            if (match.gainDb)
                std::cout << "gain to " << juce::String (*options.targetLufs, 1) << " LUFS: "
                          << (*match.gainDb > 0.0 ? "+" : "") << juce::String (*match.gainDb, 2) << " dB\n";
            if (options.normalise && match.allowed)
                std::cout << "normalised\n";
            else if (options.normalise)
            {
                std::cerr << match.refusal << "\n";
                leftUnnormalised = true;
            }
        }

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
        plugin->getStateInformation (state);
        if (! options.saveState.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "cannot write " << options.saveState.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "state saved to " << options.saveState.getFullPathName() << "\n";
    }

    plugin->releaseResources();
    return leftUnnormalised ? 1 : 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // A screenshot needs a display.
    if (std::any_of (argv + 1, argv + argc, [] (const char* arg) { return std::strcmp (arg, "--screenshot") == 0; }))
        runInVirtualDisplayIfNeeded (argc, argv);

    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.size() == 1 && args[0] == "--version")
    {
        std::cout << "halvek-host " << HALVEK_VERSION << "\n";
        return 0;
    }

    if (args[0] == "--write-demo")
    {
        const auto status = writeDemo (args);
        if (status == 2)
            std::cerr << usage;
        return status;
    }

    Options options;
    juce::String error;

    if (! parse (args, options, error))
    {
        std::cerr << error << "\n" << usage;
        return 2;
    }

    const auto isAlbum = options.outputDir != juce::File() || options.inputs.size() > 1
                         || (options.inputs.size() == 1 && options.inputs.getFirst().isDirectory());
    if (! isAlbum)
        return run (options);

    if (options.output != juce::File() || options.demoSeconds > 0.0 || options.screenshot != juce::File()
        || options.saveState != juce::File() || options.info)
    {
        std::cerr << "an album run takes --input files or folders and --output-dir, not --output, --demo, --screenshot, "
                     "--save-state or --info\n";
        return 2;
    }
    if (options.outputDir == juce::File() && ! options.report && options.reportJson == juce::File() && ! options.targetLufs)
    {
        std::cerr << "several inputs need --output-dir, or --report to measure them\n";
        return 2;
    }

    return runAlbum ({ setupOf (options), options.inputs, options.outputDir, options.outputFormat, options.report,
                       options.reportJson, options.targetLufs, options.normalise, options.ceilingDbtp });
}

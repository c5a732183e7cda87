// Command-line host: loads a built VST3 bundle the way a DAW does and renders audio through it.

#include "host/AudioFiles.h"
#include "host/AudioLoudness.h"
#include "host/DemoProgramme.h"
#include "host/EditorScreenshot.h"
#include "host/OfflineRender.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "loudness/LoudnessTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

#if JUCE_LINUX
 #include <unistd.h>
#endif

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
  --input FILE.wav     audio to render
  --demo SECONDS       render the built-in demo programme instead of a file
  --output FILE.wav    where the rendered audio is written: 32-bit float WAV from float input or
                       the demo, 24-bit from integer input, unless --bits says otherwise
  --bits 16|24|32f     sample format of the output WAV
  --report             print the loudness (EBU R128: integrated, range, maximum momentary and
                       short-term), sample peak and true peak of the input and of the output, with
                       the change; without --output, of the input alone
  --report-json FILE   write the same figures as JSON, for scripts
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
    juce::File loadState, saveState, input, output, screenshot, reportJson;
    bool report = false;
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
        const bool takesValue = flag != "--info" && flag != "--report";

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
        else if (flag == "--input")         options.input = file;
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

bool applySettings (juce::AudioPluginInstance& plugin, const juce::StringArray& settings)
{
    for (const auto& setting : settings)
    {
        juce::String problem;
        auto* parameter = applySetting (plugin, setting, problem);

        if (parameter == nullptr)
        {
            std::cerr << problem << "\n";
            return false;
        }

        std::cout << "set " << parameter->getName (64) << " = " << parameter->getText (parameter->getValue(), 32) << "\n";
    }

    return true;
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

/** Prints and writes the loudness report asked for; false when it cannot be made or written. */
bool reportLoudness (const Options& options, const juce::AudioBuffer<float>& input,
                     const juce::AudioBuffer<float>* output, double sampleRate)
{
    std::optional<LoudnessFigures> inputFigures, outputFigures;
    try
    {
        inputFigures = measureLoudness (input, sampleRate);
        if (output != nullptr)
            outputFigures = measureLoudness (*output, sampleRate);
    }
    catch (const std::exception& e)
    {
        std::cerr << "no loudness report: " << e.what() << "\n";
        return false;
    }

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

    juce::String error;
    auto plugin = PluginLoader::load (options.plugin, sampleRate, options.blockSize, error);
    const auto description = PluginLoader::describe (options.plugin);

    if (plugin == nullptr || description == nullptr)
    {
        std::cerr << "cannot load plug-in: " << error << "\n";
        return 1;
    }

    const auto channels = audio.getNumChannels() == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

    if (! PluginLoader::prepare (*plugin, channels, sampleRate, options.blockSize))
    {
        std::cerr << "the plug-in refuses " << channels.getDescription() << "\n";
        return 1;
    }

    if (options.loadState != juce::File())
    {
        juce::MemoryBlock state;
        if (! options.loadState.loadFileAsData (state))
        {
            std::cerr << "cannot read " << options.loadState.getFullPathName() << "\n";
            return 1;
        }
        plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        std::cout << "state loaded from " << options.loadState.getFullPathName() << "\n";
    }

    if (! applySettings (*plugin, options.settings))
        return 1;

    PluginLoader::settleMessages();

    if (options.info)
        printInfo (*plugin, *description);

    const auto wantsReport = options.report || options.reportJson != juce::File();
    if (wantsReport && audio.getNumSamples() == 0)
    {
        std::cerr << "a loudness report needs --input or --demo\n";
        return 1;
    }

    if (wantsReport && options.output == juce::File() && ! reportLoudness (options, audio, nullptr, sampleRate))
        return 1;

    if (audio.getNumSamples() > 0 && options.output != juce::File())
    {
        const auto rendered = renderThrough (*plugin, audio, options.blockSize);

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

        if (wantsReport && ! reportLoudness (options, audio, &rendered, sampleRate))
            return 1;
    }

    if (options.screenshot != juce::File())
    {
        ScreenshotRequest request { options.screenshot, options.windowSize, &audio, sampleRate, options.blockSize,
                                    options.demoSeconds > 0.0 ? options.demoSeconds
                                                              : juce::jmin (10.0, audio.getNumSamples() / sampleRate),
                                    options.displayScale };
        juce::String problem;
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
    return 0;
}

/** A screenshot needs a display; without one, run again inside a virtual display of our own. */
void startVirtualDisplayIfNeeded (int argc, char* argv[])
{
#if JUCE_LINUX
    const auto* display = std::getenv ("DISPLAY");
    const bool wantsWindow = std::any_of (argv + 1, argv + argc, [] (const char* arg) { return std::strcmp (arg, "--screenshot") == 0; });
    if (! wantsWindow || (display != nullptr && *display != 0) || std::getenv ("HALVEK_HOST_VIRTUAL_DISPLAY") != nullptr)
        return;

    setenv ("HALVEK_HOST_VIRTUAL_DISPLAY", "1", 1);
    std::vector<char*> command { const_cast<char*> ("xvfb-run"), const_cast<char*> ("-a"), const_cast<char*> ("-s"),
                                 const_cast<char*> ("-screen 0 3840x2160x24") };
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    command.push_back (const_cast<char*> (self.toRawUTF8()));
    command.insert (command.end(), argv + 1, argv + argc);
    command.push_back (nullptr);
    execvp (command[0], command.data());
    std::cerr << "no display, and xvfb-run could not be started\n";
#else
    juce::ignoreUnused (argc, argv);
#endif
}
} // namespace

int main (int argc, char* argv[])
{
    startVirtualDisplayIfNeeded (argc, argv);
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

    return run (options);
}

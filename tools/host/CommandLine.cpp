/*
 * Turns the words of a command line into an Options the rest of the tool can act on. Data takes
 * two steps: CLI11 parses into plain flags and numbers bound straight to Options and into the
 * strings of Raw, then fill converts those strings to JUCE files, text and sizes. Checks on a
 * single value run inside the parse, so fill meets only text that has passed them; checks across
 * options run last, in contradiction, because they compare finished Options. An empty result tells
 * the caller to go on, and a number is the exit status to leave with.
 */
#include "host/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace halvek::host
{
namespace
{
    // Relative paths are taken from the working directory, since a juce::File must be built from
    // an absolute path; getChildFile returns an absolute path unchanged. With an empty path it
    // would name the working directory itself, so optional paths go through fileOrNone in fill
    // instead.
    juce::File fileAt (const std::string& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
    }

    /** A check that refuses a value with "FLAG takes WHAT, not VALUE". */
    CLI::Validator takes (const std::string& flag, const std::string& what, std::function<bool (const juce::String&)> accepts)
    {
        // The lambda copies what it captures because the validator outlives this call: it runs
        // later, during the parse.
        return CLI::Validator (
            [=] (std::string& value) -> std::string {
                // CLI11 takes an empty string as acceptance and anything else as the error to
                // show. "--size 800" thus ends in "--size takes WIDTHxHEIGHT in pixels, not 800".
                return accepts (juce::String::fromUTF8 (value.c_str())) ? std::string()
                                                                        : flag + " takes " + what + ", not " + value;
            },
            "", "");
    }

    // Accepts plain decimals from -70 to 0, both ends included: "-14" passes, "3" does not.
    bool isLevel (const juce::String& text)
    {
        // JUCE reads text without a number as 0, which lies inside the range, so the test on
        // characters is what keeps out a word such as "loud".
        const auto number = text.getDoubleValue();
        return text.trim().containsOnly ("-+0123456789.") && text.trim().isNotEmpty() && number >= -70.0 && number <= 0.0;
    }

    // Reads "1280x720" as a rectangle of 1280 by 720 at the origin, and gives none for anything
    // else. It serves twice, as the check on --size and as the conversion in fill, so the two
    // cannot disagree.
    std::optional<juce::Rectangle<int>> readSize (const juce::String& text)
    {
        const auto width = text.upToFirstOccurrenceOf ("x", false, false);
        // Without an "x" this is empty, reads as 0 and fails the test for at least 1 below. A
        // second "x", as in "800x600x2", stays in the height and fails the digit test.
        const auto height = text.fromFirstOccurrenceOf ("x", false, false);
        if (! width.containsOnly ("0123456789") || ! height.containsOnly ("0123456789") || width.getIntValue() < 1
            || height.getIntValue() < 1)
            return {};
        return juce::Rectangle<int> (width.getIntValue(), height.getIntValue());
    }

    // The test on characters matters because JUCE stops reading a number at the first character
    // that does not fit: "2x" would otherwise pass as 2.
    bool isScale (const juce::String& text)
    {
        return text.isNotEmpty() && text.containsOnly ("0123456789.") && text.getFloatValue() >= 1.0f && text.getFloatValue() <= 4.0f;
    }

    /** What the parser collects before it becomes Options. */
    struct Raw
    {
        // Held as std::string because CLI11 fills that type directly; an empty one means the
        // option was not given.
        std::string plugin, preset, userPreset, loadState, saveState, output, screenshot, reportJson, outputDir, size, bits;
        std::vector<std::string> settings, inputs, writeDemo;
        // Optional, since 0 is a level a user may ask for and so cannot stand for "not given".
        std::optional<double> targetLufs;
        bool version = false;
    };

    // Shown at the end of the help. The exit statuses it promises include the 0 and 2 that
    // parseCommandLine returns, so the two must change together.
    const char* const footer = R"(
The plug-in is a VST3 bundle (Name.vst3) or a CLAP plug-in (Name.clap), loaded as a DAW loads it; a state saved
from either format loads in the other. Settings apply in this order: --load-state, --preset, then each --set. Examples:
  halvek-host "Halvek Vantry Glisk.vst3" --list-presets
  halvek-host "Halvek Vantry Glisk.vst3" --preset "Bright Air" --input mix.wav --output mastered.wav --report
  halvek-host "Halvek Vantry Tamsel Master.vst3" --input album/ --output-dir masters/ --target-lufs -14 --normalise
  halvek-host "Halvek Vantry Tamsel Master.clap" --load-state master.state --demo 8 --output demo.wav
  halvek-host --write-demo 30 demo.wav --rate 44100
Exit status: 0 when everything was done as asked, 1 when something could not be, 2 for a wrong command line.)";

    // Binds the options to fields by reference; nothing is stored until app.parse runs, so raw and
    // options must both live until then. Fields whose option is absent keep the defaults from
    // Options. The defaults quoted in the help texts are typed by hand and have to follow any
    // change there.
    void declare (CLI::App& app, Raw& raw, Options& options)
    {
        app.add_option ("PLUGIN", raw.plugin, "the plug-in's VST3 bundle or CLAP file")->type_name ("BUNDLE.vst3|FILE.clap");
        app.add_flag ("--version", raw.version, "print the tool's version and exit");
        app.add_flag ("--info", options.info, "print identity, buses, parameters and latency");
        app.add_flag ("--list-presets", options.listPresets, "print the plug-in's factory presets, one per line: its name, a dash and what it does");
        app.add_option ("--preset", raw.preset, "start from this factory preset (by its name)")->type_name ("NAME");
        // Left to itself, a list option in CLI11 goes on taking the words after it. Without
        // allow_extra_args (false), a plug-in path after "--set gain=3" would be swallowed as a
        // second setting; --input needs the same.
        app.add_option ("--set", raw.settings,
                        "set a parameter by ID or name to a number in its range (its unit optional) or, for a switch, "
                        "on or off (repeatable)")
            ->type_name ("ID=VALUE")
            ->allow_extra_args (false);
        app.add_option ("--load-state", raw.loadState, "restore a saved state (or a .vstpreset) before the preset and the --set values")
            ->type_name ("FILE");
        app.add_option ("--save-state", raw.saveState, "write the plug-in's state after all settings")->type_name ("FILE");
        app.add_option ("--save-user-preset", raw.userPreset,
                        "keep the settings, after all others, as a preset of your own, where the plug-in's menu and "
                        "VST3 and LV2 hosts find it; never over one of that name")
            ->type_name ("NAME");
        app.add_option ("--input", raw.inputs,
                        "audio to render; several --input files, or a folder (its WAV and AIFF files), make an album "
                        "run: each file through a fresh instance with the same settings into --output-dir, with "
                        "progress and a summary of every file")
            ->type_name ("FILE.wav")
            ->allow_extra_args (false);
        app.add_option ("--output-dir", raw.outputDir,
                        "where an album run writes its files, under their own names (as WAV, in the input's sample "
                        "format unless --bits says otherwise); never over an input")
            ->type_name ("DIR");
        app.add_option ("--demo", options.demoSeconds, "render the built-in demo programme instead of a file")
            ->type_name ("SECONDS");
        app.add_option ("--output", raw.output,
                        "where the rendered audio is written: 32-bit float WAV from float input or the demo, 24-bit "
                        "from integer input, unless --bits says otherwise")
            ->type_name ("FILE.wav");
        // Uses the same parser as fill, so a value that passes here also converts there.
        app.add_option ("--bits", raw.bits, "sample format of the output WAV")
            ->type_name ("16|24|32f")
            ->check (takes ("--bits", "16, 24 or 32f", [] (const juce::String& v) { return parseSampleFormat (v).has_value(); }));
        app.add_flag ("--report", options.report,
                      "print the loudness (EBU R128: integrated, range, maximum momentary and short-term), sample "
                      "peak and true peak of the input and of the output, with the change; without --output, of the "
                      "input alone");
        app.add_option ("--report-json", raw.reportJson, "write the same figures as JSON, for scripts")->type_name ("FILE");
        app.add_option ("--target-lufs", raw.targetLufs, "report for each output the gain that lands its integrated loudness on X")
            ->type_name ("X")
            ->check (takes ("--target-lufs", "a level from -70 to 0", isLevel));
        app.add_flag ("--normalise", options.normalise,
                      "apply that gain as the last stage, unless the true peak would then pass the ceiling (the file "
                      "is then written unnormalised and the status is 1)");
        app.add_option ("--ceiling-dbtp", options.ceilingDbtp, "the true-peak ceiling for --normalise (default -1)")
            ->type_name ("X")
            ->check (takes ("--ceiling-dbtp", "a level from -70 to 0", isLevel));
        app.add_flag ("--edit", options.edit,
                      "open the plug-in's panel in a window first and wait until it is closed; what is set there "
                      "(its menu included) is what is rendered, captured and saved");
        app.add_option ("--screenshot", raw.screenshot,
                        "open the editor in a real window and write what it shows; with --demo or --input the audio "
                        "plays through the plug-in in real time first (a virtual display is started when there is none)")
            ->type_name ("FILE.png");
        app.add_option ("--size", raw.size, "window size for --screenshot (the plug-in keeps it within its limits)")
            ->type_name ("WxH")
            ->check (takes ("--size", "WIDTHxHEIGHT in pixels", [] (const juce::String& v) { return readSize (v).has_value(); }));
        app.add_option ("--scale", options.displayScale,
                        "display scale for --edit and --screenshot, as a host sets it on a high-density display (1 to 4; the "
                        "window grows by S)")
            ->type_name ("S")
            ->check (takes ("--scale", "a display scale from 1 to 4", isScale));
        // The limits on rate and block size are not checked here but in contradiction, after the
        // parse.
        app.add_option ("--rate", options.sampleRate, "sample rate when rendering the demo (default 48000)")->type_name ("HZ");
        app.add_option ("--block", options.blockSize, "host block size (default 512)")->type_name ("N");
        // Two values of different kinds, seconds and a path, share this option, so both are
        // collected as text and told apart by position in fill.
        app.add_option ("--write-demo", raw.writeDemo,
                        "write the demo programme itself (32-bit float), for other hosts to play; takes no plug-in")
            ->type_name ("SECONDS FILE.wav")
            ->expected (2);
        app.footer (footer);
        app.get_formatter()->column_width (30);
    }

    /** The checks that involve more than one option, as the tool's own words; empty when the line makes sense. */
    juce::String contradiction (const Options& options)
    {
        // Comes first so that it also covers --write-demo, which leaves this function at the next
        // test. Rates of exactly 8000 and 768000 pass.
        if (options.sampleRate < 8000.0 || options.sampleRate > 768000.0 || options.blockSize < 1)
            return "unsupported rate or block size";

        // Must stand before the demand for a plug-in, as writing the demo is the one job here that
        // runs without one. Its return also skips the tests on --normalise.
        if (options.writeDemoSeconds.has_value())
            return options.plugin == juce::File() ? juce::String() : "--write-demo takes no plug-in";

        if (options.plugin == juce::File())
            return "no plug-in given";

        if (options.normalise && ! options.targetLufs)
            return "--normalise needs --target-lufs";

        // A target alone needs no output, because its gain can be reported without being applied;
        // normalising changes audio, which has to be written somewhere.
        if (options.normalise && options.output == juce::File() && options.outputDir == juce::File())
            return "--normalise needs files to write: --output or --output-dir";

        return {};
    }

    // Relies on the parse having succeeded: the text of --size and --bits has passed its check by
    // now.
    void fill (Options& options, const Raw& raw)
    {
        // Keeps an option that was not given as juce::File(), the value contradiction and isAlbum
        // compare against.
        const auto fileOrNone = [] (const std::string& path) { return path.empty() ? juce::File() : fileAt (path); };
        options.plugin = fileOrNone (raw.plugin);
        options.preset = juce::String::fromUTF8 (raw.preset.c_str());
        options.userPreset = juce::String::fromUTF8 (raw.userPreset.c_str());
        options.loadState = fileOrNone (raw.loadState);
        options.saveState = fileOrNone (raw.saveState);
        options.output = fileOrNone (raw.output);
        options.screenshot = fileOrNone (raw.screenshot);
        options.reportJson = fileOrNone (raw.reportJson);
        options.outputDir = fileOrNone (raw.outputDir);
        options.targetLufs = raw.targetLufs;

        for (const auto& setting : raw.settings)
            options.settings.add (juce::String::fromUTF8 (setting.c_str()));
        for (const auto& input : raw.inputs)
            options.inputs.add (fileAt (input));
        // A single plain file goes into both input and inputs. A folder or several files leave
        // input unset, and isAlbum then answers true. A path that does not exist is no directory,
        // so it counts as a file here.
        if (options.inputs.size() == 1 && ! options.inputs.getFirst().isDirectory())
            options.input = options.inputs.getFirst();

        if (! raw.size.empty())
            options.windowSize = readSize (juce::String (raw.size));
        // Without --bits the format stays none, so later code can tell "not asked for" from a
        // chosen format.
        if (! raw.bits.empty())
            options.outputFormat = parseSampleFormat (juce::String (raw.bits));

        // The list is either empty or holds seconds and then the path: "--write-demo 30 demo.wav"
        // gives 30.0 and demo.wav in the working directory.
        if (raw.writeDemo.size() == 2)
        {
            options.writeDemoSeconds = juce::String (raw.writeDemo[0]).getDoubleValue();
            options.writeDemoFile = fileAt (raw.writeDemo[1]);
        }
    }
} // namespace

// An output folder is enough by itself, so one file with --output-dir is an album too, although
// fill has also set input. It is true even with no inputs at all.
bool Options::isAlbum() const
{
    return outputDir != juce::File() || inputs.size() > 1 || (inputs.size() == 1 && inputs.getFirst().isDirectory());
}

std::optional<int> parseCommandLine (int argc, const char* const* argv, Options& options)
{
    CLI::App app ("Loads a built VST3 plug-in the way a DAW does and renders, measures or pictures audio through it.",
                  "halvek-host");
    Raw raw;
    declare (app, raw, options);

    // Errors go to std::cerr with the usage, while help that was asked for goes to std::cout, so a
    // script reading the output never mistakes one for the other.
    const auto wrong = [&app] (const std::string& message) {
        std::cerr << message << "\n\n" << app.help();
        return 2;
    };

    try
    {
        // CLI11 reports by throwing, for --help as well as for mistakes. Its CallForHelp derives
        // from ParseError, so it has to be caught first, or asking for help would exit with 2.
        app.parse (argc, argv);
    }
    catch (const CLI::CallForHelp&)
    {
        std::cout << app.help();
        return 0;
    }
    catch (const CLI::ParseError& error)
    {
        return wrong (error.what());
    }

    // Answered before the cross-option checks, since "--version" by itself would fail them with
    // "no plug-in given".
    if (raw.version)
    {
        std::cout << "halvek-host " << HALVEK_VERSION << "\n";
        return 0;
    }

    fill (options, raw);
    // Needs the converted Options, so fill must have run; the fields are already written when a
    // contradiction makes this return 2.
    if (const auto problem = contradiction (options); problem.isNotEmpty())
        return wrong (problem.toStdString());

    return std::nullopt;
}
} // namespace halvek::host

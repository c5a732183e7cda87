// The command-line host as a user runs it: what it writes, what it says, and its exit status.

#include "BundleTable.h"
#include "ToolRun.h"
#include "WrittenAudio.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace halvek::test;

// Puts the tool's path in front of the arguments and waits for the result. Every argument is an
// element of its own, so callers pass paths with spaces, such as "Halvek Vantry Glisk.vst3",
// without quoting them.
ToolRun runTool (const juce::StringArray& arguments)
{
    juce::StringArray command { HALVEK_HOST_TOOL };
    command.addArray (arguments);
    return runProgram (command);
}

// Relies on the Glisk module being the first row of the table: the tests that call this also use
// its parameter IDs, "air" and "glisk_enabled", and its presets.
juce::String glisk()
{
    return bundleFile (builtBundles().front()).getFullPathName();
}

/** A sine at the given peak, written in the given bit depth (32 = float), stereo unless told. */
juce::File writeSine (const juce::File& file, float peak, int bits, int channels = 2)
{
    // 4800 frames are 0.1 s at 48 kHz. At 0.05 radians a sample the sine first crests near sample
    // 31, so the file does reach `peak`, which may lie above 1.0 for a float file.
    juce::AudioBuffer<float> audio (channels, 4800);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (c, i, peak * std::sin (0.05f * static_cast<float> (i)));

    // A JUCE file stream opened on an existing file goes on at its end, so an old file has to go
    // first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    // The writer takes over the released stream. Its destruction on return completes the WAV
    // header and closes the file, so the tool can read it as soon as this function is done.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 48000.0,
                                                                          static_cast<unsigned> (channels), bits, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

struct WrittenFile
{
    unsigned bits = 0;
    bool isFloat = false;
    // Linear gain, not decibels: 1.0 is full scale, and a float file may hold more.
    float peak = 0.0f;
};

// The peak is the largest magnitude over all channels and the whole length, so one loud sample in
// either channel is enough to set it.
WrittenFile inspect (const juce::File& file)
{
    const auto written = readWrittenAudio (file);
    return { written.bits, written.isFloat, written.audio.getMagnitude (0, written.audio.getNumSamples()) };
}

/** A WAV header whose "fmt " chunk announces the given encoding, followed by a little data. */
juce::File writeWavHeader (const juce::File& file, int formatTag, int channels, int bits)
{
    juce::MemoryOutputStream out;
    // Bytes per frame across the channels: 2 channels of 64 bits give 16, 6 of 16 bits give 12,
    // and 2 of 4 bits give 1.
    const int blockAlign = channels * bits / 8;
    out.write ("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the 64 of data. The sizes agree with the bytes written, so a
    // refusal comes from the announced encoding and not from a truncated file. JUCE's writeInt and
    // writeShort are little-endian, as WAV needs.
    out.writeInt (36 + 64);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (static_cast<short> (formatTag));
    out.writeShort (static_cast<short> (channels));
    out.writeInt (48000);
    out.writeInt (48000 * blockAlign);
    out.writeShort (static_cast<short> (blockAlign));
    out.writeShort (static_cast<short> (bits));
    out.write ("data", 4);
    out.writeInt (64);
    out.writeRepeatedByte (0, 64);
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

// Gives each test an empty folder of its own, since GoogleTest builds a new fixture object for
// every test. Files can therefore have the same plain names in different tests without meeting.
class HostTool : public ::testing::Test
{
protected:
    juce::TemporaryFile folder;
    // Initialised from `folder`, so it must stay declared after it. The temporary file only
    // supplies an unused name; SetUp makes a directory of that name.
    juce::File dir = folder.getFile();

    void SetUp() override { dir.createDirectory(); }
    // Removes the folder with all its contents, also after a failed assertion, because GoogleTest
    // runs TearDown then too.
    void TearDown() override { dir.deleteRecursively(); }
};
} // namespace

TEST_F (HostTool, KeepsAFloatMixAboveFullScaleAsFloat)
{
    // 3.5 dB is a gain of about 1.5, which a float file can hold and an integer file cannot.
    const auto input = writeSine (dir.getChildFile ("hot.wav"), juce::Decibels::decibelsToGain (3.5f), 32);
    const auto output = dir.getChildFile ("out.wav");

    // The section is switched off so that the level passes through unchanged, and no --bits is
    // given, so the output's format follows from the float input.
    const auto run = runTool ({ glisk(), "--set", "glisk_enabled=off", "--input", input.getFullPathName(), "--output",
                                output.getFullPathName() });

    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto written = inspect (output);
    EXPECT_TRUE (written.isFloat);
    EXPECT_EQ (written.bits, 32u);
    // The tolerance leaves room for the small change of peak that the processing makes even with
    // the section off.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (written.peak), 3.5f, 0.2f);
    EXPECT_FALSE (run.output.contains ("warning")) << run.output;
}

TEST_F (HostTool, SaysSoWhenAnIntegerOutputClips)
{
    const auto input = writeSine (dir.getChildFile ("hot.wav"), juce::Decibels::decibelsToGain (3.5f), 32);
    const auto output = dir.getChildFile ("out.wav");

    // The same signal as in the float test, but --bits forces an integer format whose samples end
    // at full scale.
    const auto run = runTool ({ glisk(), "--set", "glisk_enabled=off", "--input", input.getFullPathName(), "--output",
                                output.getFullPathName(), "--bits", "24" });

    // Clipping is a warning and not a failure: the file is still written and the status stays 0.
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (inspect (output).bits, 24u);
    // The text stops after "+3." on purpose: the measured peak may come out slightly to either
    // side of 3.5 dB.
    EXPECT_TRUE (run.output.contains ("warning: the output peaks at +3.")) << run.output;
    EXPECT_TRUE (run.output.contains ("24-bit file clips")) << run.output;
}

TEST_F (HostTool, WritesIntegerInputAs24BitWithoutAWarningWhenItFits)
{
    // A peak of 0.5 is about -6 dBFS, well inside what 24 bits hold. The input has 16 bits, so the
    // 24 found below are the tool's own choice for integer input and not a copy of the input's
    // depth.
    const auto input = writeSine (dir.getChildFile ("quiet.wav"), 0.5f, 16);
    const auto output = dir.getChildFile ("out.wav");

    const auto run = runTool ({ glisk(), "--input", input.getFullPathName(), "--output", output.getFullPathName() });

    EXPECT_EQ (run.exitCode, 0) << run.output;
    const auto written = inspect (output);
    EXPECT_FALSE (written.isFloat);
    EXPECT_EQ (written.bits, 24u);
    EXPECT_FALSE (run.output.contains ("warning")) << run.output;
}

TEST_F (HostTool, RefusesInputItCannotReadWithTheReason)
{
    struct Case
    {
        juce::File file;
        const char* reason;
    };
    // Has to exist before the loop runs. The three headers, in contrast, are written while the
    // array below is being initialised, and "missing.wav" is deliberately left out.
    dir.getChildFile ("text.wav").replaceWithText ("not audio");
    const Case cases[] = {
        { dir.getChildFile ("missing.wav"), "no such file" },
        { writeWavHeader (dir.getChildFile ("double.wav"), 3, 2, 64), "64-bit floating-point samples" },
        { writeWavHeader (dir.getChildFile ("adpcm.wav"), 2, 2, 4), "encoding 0x0002" },
        { writeWavHeader (dir.getChildFile ("surround.wav"), 1, 6, 16), "6 channels" },
        { dir.getChildFile ("text.wav"), "not a WAV or AIFF file" },
    };

    for (const auto& c : cases)
    {
        const auto output = dir.getChildFile ("out.wav");
        const auto run = runTool ({ glisk(), "--input", c.file.getFullPathName(), "--output", output.getFullPathName() });

        // Status 1 means the command was understood but could not be carried out; a wrong command
        // line ends with 2, as the usage test checks.
        EXPECT_EQ (run.exitCode, 1) << c.file.getFileName();
        EXPECT_TRUE (run.output.contains (c.reason)) << run.output;
        // The input has to be refused before the output is opened. The cases also share this
        // output name, so a file left by one would show up in the next.
        EXPECT_FALSE (output.exists()) << c.file.getFileName();
    }
}

TEST_F (HostTool, NamesTheReleaseItBelongsTo)
{
    const auto run = runTool ({ "--version" });

    EXPECT_EQ (run.exitCode, 0);
    // Compares the whole output, trimmed of its line end, so an additional line would fail.
    // HALVEK_VERSION is compiled into this test, which therefore has to be built for the same
    // release as the tool.
    EXPECT_EQ (run.output.trim(), juce::String ("halvek-host ") + HALVEK_VERSION);
}

TEST_F (HostTool, AnswersHelpWithEveryOptionAndAWrongLineWithTheReasonAndTheUsage)
{
    const auto help = runTool ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    // The strings include the placeholder where there is one, so the help has to show the form of
    // the argument and not just the option's name.
    for (const auto* option : { "--preset NAME", "--list-presets", "--set ID=VALUE", "--report", "--write-demo" })
        EXPECT_TRUE (help.output.contains (option)) << option << "\n" << help.output;

    struct Case
    {
        juce::StringArray arguments;
        const char* reason;
    };
    // The cases cover a missing plug-in, an unknown option, an option without its value, one that
    // needs another, values out of range or malformed, and a plug-in given where none belongs. The
    // relative "x.wav" would land in the working directory if the tool rendered before it checked
    // the line.
    const Case cases[] {
        { {}, "no plug-in given" },
        { { glisk(), "--loudness" }, "--loudness" },
        { { glisk(), "--set" }, "--set" },
        { { glisk(), "--demo", "1", "--output", "x.wav", "--normalise" }, "--normalise needs --target-lufs" },
        { { glisk(), "--target-lufs", "-90" }, "--target-lufs takes a level from -70 to 0, not -90" },
        { { glisk(), "--size", "wide" }, "--size takes WIDTHxHEIGHT in pixels, not wide" },
        { { glisk(), "--rate", "fast" }, "--rate" },
        { { glisk(), "--write-demo", "1", "demo.wav" }, "--write-demo takes no plug-in" },
    };
    for (const auto& c : cases)
    {
        const auto run = runTool (c.arguments);
        // Status 2 is kept for a wrong command line, and the usage goes with the reason, so a
        // script can tell it from a failed render.
        EXPECT_EQ (run.exitCode, 2) << c.arguments.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.reason)) << run.output;
        EXPECT_TRUE (run.output.contains ("Usage: halvek-host")) << run.output;
    }
}

TEST_F (HostTool, ListsTheFactoryPresetsAndAppliesOneBeforeTheSettings)
{
    const auto list = runTool ({ glisk(), "--list-presets" });
    ASSERT_EQ (list.exitCode, 0) << list.output;
    juce::StringArray listed;
    // A line holds the preset's name, a spaced em dash and more text, of which only the name is
    // kept. A line without the dash would stay whole and fail the comparison. The dash goes
    // through fromUTF8 because JUCE's plain char constructor is meant for ASCII.
    for (const auto& line : juce::StringArray::fromLines (list.output.trim()))
        listed.add (line.upToFirstOccurrenceOf (juce::String::fromUTF8 (" \u2014 "), false, false));
    // StringArray equality includes the order, so the presets must be listed in exactly this
    // sequence.
    EXPECT_EQ (listed, juce::StringArray ({ "Gentle Air", "Open Top", "Bright Air", "Sparkle" }));

    // A preset is its settings: the same bytes as setting them by hand, and a later --set wins.
    const auto render = [this] (const juce::String& name, const juce::StringArray& settings) {
        // The name keeps the four renders apart in one folder, as they are compared afterwards.
        // The comparison is by bytes, so it also needs the same settings to give the same file on
        // every run.
        const auto file = dir.getChildFile (name + ".wav");
        juce::StringArray arguments { glisk(), "--demo", "2", "--output", file.getFullPathName() };
        arguments.addArray (settings);
        const auto run = runTool (arguments);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // this lambda returns a file.
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return file;
    };
    // Written in lower case here and capitalised for the overridden render, so both spellings have
    // to find the preset.
    const auto preset = render ("preset", { "--preset", "bright air" });
    const auto byHand = render ("by-hand", { "--set", "air=0.6", "--set", "glisk_enabled=on" });
    // The preset puts "air" at 0.6 and --set then moves it to 0.2. Were the preset applied last,
    // this render would match `preset` instead of `setOnly`.
    const auto overridden = render ("overridden", { "--preset", "Bright Air", "--set", "air=0.2" });
    const auto setOnly = render ("set-only", { "--set", "air=0.2" });
    EXPECT_TRUE (preset.hasIdenticalContentTo (byHand));
    EXPECT_TRUE (overridden.hasIdenticalContentTo (setOnly));
    // Guards the two equalities above: if the settings had no effect on the audio, all four files
    // would be alike and those checks would prove nothing.
    EXPECT_FALSE (preset.hasIdenticalContentTo (setOnly));

    // A well-formed line that names a preset this plug-in lacks, hence status 1 and not 2. The
    // message has to name both the plug-in and the preset as typed.
    const auto unknown = runTool ({ glisk(), "--preset", "Loud and Punchy", "--demo", "1", "--output",
                                    dir.getChildFile ("none.wav").getFullPathName() });
    EXPECT_EQ (unknown.exitCode, 1);
    EXPECT_TRUE (unknown.output.contains ("Halvek Vantry Glisk has no preset \"Loud and Punchy\"")) << unknown.output;
}

TEST_F (HostTool, WritesTheDemoProgrammeItRendersForOtherHosts)
{
    const auto written = dir.getChildFile ("demo.wav");
    const auto fromFile = dir.getChildFile ("from-file.wav");
    const auto fromDemo = dir.getChildFile ("from-demo.wav");

    const auto write = runTool ({ "--write-demo", "2", written.getFullPathName(), "--rate", "44100" });
    ASSERT_EQ (write.exitCode, 0) << write.output;
    const auto programme = readWrittenAudio (written);
    // Float samples matter for the comparison below: rounding to integers would make the file
    // differ from the programme that --demo feeds in directly.
    EXPECT_TRUE (programme.isFloat);
    // 2 s at 44100 Hz are 88200 frames, which shows that --rate governs the written programme as
    // well.
    EXPECT_EQ (programme.audio.getNumSamples(), 88200);

    // Through the same plug-in, the written programme and --demo must be one signal.
    const auto renderFile = runTool ({ glisk(), "--set", "air=0.6", "--input", written.getFullPathName(), "--output", fromFile.getFullPathName() });
    // --rate has to be repeated here, because --demo has no file to take a rate from; at another
    // rate the two outputs could not match.
    const auto renderDemo = runTool ({ glisk(), "--set", "air=0.6", "--demo", "2", "--rate", "44100", "--output", fromDemo.getFullPathName() });
    ASSERT_EQ (renderFile.exitCode, 0) << renderFile.output;
    ASSERT_EQ (renderDemo.exitCode, 0) << renderDemo.output;
    EXPECT_TRUE (fromFile.hasIdenticalContentTo (fromDemo));
}

TEST_F (HostTool, RefusesAnUnknownOutputFormat)
{
    // 20 bits are a real WAV depth but not one the tool offers. The "f" in the expected text marks
    // the 32-bit format as float.
    const auto run = runTool ({ glisk(), "--demo", "1", "--output", dir.getChildFile ("out.wav").getFullPathName(), "--bits", "20" });

    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.output.contains ("--bits takes 16, 24 or 32f")) << run.output;
}

TEST_F (HostTool, RefusesADisplayScaleOutsideOneToFour)
{
    // One value below the range, one above it and one that is no number; all three have to get the
    // same message.
    for (const auto* scale : { "0.5", "5", "large" })
    {
        const auto run = runTool ({ bundleFile (builtBundles()[0]).getFullPathName(), "--screenshot",
                                    dir.getChildFile ("shot.png").getFullPathName(), "--scale", scale });
        EXPECT_NE (run.exitCode, 0) << scale;
        EXPECT_TRUE (run.output.contains ("--scale takes a display scale from 1 to 4")) << run.output;
    }
}

TEST_F (HostTool, PhotographsTheEditorAtTheSizeItAllows)
{
    struct Case
    {
        // Position in builtBundles(): 0 is the Glisk page, 5 the full panel.
        size_t bundle;
        // Null leaves the option off the command line, so the editor keeps its own default; the
        // same goes for `scale`.
        const char* size;
        const char* scale;
        int width, height;
    };
    // Width and height are the pixels of the saved picture, so a display scale multiplies them:
    // 330 x 440 at 1.5 gives 495 x 660, and 1200 x 400 at 2 gives 2400 x 800.
    const Case cases[] = {
        { 0, nullptr, nullptr, 330, 440 },   // the Glisk page opens at its default size
        { 0, "660x880", nullptr, 660, 880 }, // and grows to its largest
        { 5, nullptr, nullptr, 1200, 400 },  // the full panel
        { 0, nullptr, "1.5", 495, 660 },     // on a display at 150 %
        { 5, nullptr, "2", 2400, 800 },      // and at 200 %
    };

    // A CLAP plug-in's own window, embedded as a VST3 one is.
    for (const auto& fileOf : { bundleFile, clapFile })
        for (const auto& c : cases)
        {
            const auto shot = dir.getChildFile ("shot.png");
            // All cases write to the same name, so the old picture is removed first; otherwise a
            // run that saved nothing could be judged by the one before it.
            shot.deleteFile();
            const auto plugin = fileOf (builtBundles()[c.bundle]);
            SCOPED_TRACE (plugin.getFileName().toStdString());
            juce::StringArray arguments { plugin.getFullPathName(), "--screenshot", shot.getFullPathName() };
            if (c.size != nullptr)
                arguments.addArray (juce::StringArray { "--size", c.size });
            if (c.scale != nullptr)
                arguments.addArray (juce::StringArray { "--scale", c.scale });

            const auto run = runTool (arguments);
            ASSERT_EQ (run.exitCode, 0) << run.output;

            const auto image = juce::ImageFileFormat::loadFrom (shot);
            ASSERT_TRUE (image.isValid()) << run.output;
            EXPECT_EQ (image.getWidth(), c.width) << builtBundles()[c.bundle].pluginName;
            EXPECT_EQ (image.getHeight(), c.height) << builtBundles()[c.bundle].pluginName;

            // A real picture of the panel, not an empty or single-coloured window.
            std::set<juce::uint32> tones;
            // Looks at every seventh pixel both ways, which is 48 x 63 = 3024 samples at 330 x
            // 440. The mask keeps the upper four bits of each channel, so near shades count as
            // one: 0x12 and 0x1f both become 0x10.
            for (int y = 0; y < image.getHeight(); y += 7)
                for (int x = 0; x < image.getWidth(); x += 7)
                    tones.insert (image.getPixelAt (x, y).getARGB() & 0xf0f0f0f0);
            EXPECT_GT (tones.size(), 50u) << builtBundles()[c.bundle].pluginName;
        }
}

TEST_F (HostTool, PhotographsTheEditorShowingTheSettingsItWasGiven)
{
    // The Glisk's sun shows only above an amount of 0: values set before the editor opens must reach it, in either
    // format, with no audio played first.
    const juce::Rectangle<int> sun { 118, 110, 99, 107 };
    for (const auto& fileOf : { bundleFile, clapFile })
        for (const auto* amount : { "0", "0.6" })
        {
            const auto plugin = fileOf (builtBundles()[0]);
            SCOPED_TRACE (plugin.getFileName() + " air=" + amount);
            const auto shot = dir.getChildFile ("set.png");
            // The four runs share this name, and a picture left from the run before must not stand
            // in for a new one.
            shot.deleteFile();
            const auto run = runTool ({ plugin.getFullPathName(), "--set", juce::String ("air=") + amount, "--screenshot",
                                        shot.getFullPathName() });
            ASSERT_EQ (run.exitCode, 0) << run.output;

            const auto image = juce::ImageFileFormat::loadFrom (shot);
            ASSERT_TRUE (image.isValid()) << run.output;
            int sunPixels = 0;
            for (int y = sun.getY(); y < sun.getBottom(); ++y)
                for (int x = sun.getX(); x < sun.getRight(); ++x)
                {
                    const auto pixel = image.getPixelAt (x, y);
                    // Counts a pixel as sun when it is bright in red and clearly redder than blue:
                    // (200, 60, 40) counts, while a light grey of (200, 200, 200) does not.
                    sunPixels += pixel.getRed() > 150 && pixel.getRed() > pixel.getBlue() + 80 ? 1 : 0;
                }
            // The run at 0 is the control: no pixel of the rectangle may pass as sun, so those
            // counted at 0.6 come from the sun and not from the panel's artwork. The rectangle has
            // 99 x 107 = 10593 pixels, of which 3000 is a little over a quarter.
            if (juce::String (amount) == "0")
                EXPECT_EQ (sunPixels, 0);
            else
                EXPECT_GT (sunPixels, 3000);
        }
}

namespace
{
/** A stereo 1 kHz tone at `dbfs` on each channel, as 32-bit float: EBU R128 reads -23 dBFS as -23 LUFS. */
juce::File writeTone (const juce::File& file, double dbfs, double seconds)
{
    const auto frames = static_cast<int> (48000.0 * seconds);
    // -23 dBFS is a peak of about 0.071. A 1 kHz cycle takes 48 samples at 48 kHz and its crest
    // falls on the twelfth, so the sample peak is also the true peak, and both can be compared
    // with `dbfs`.
    const auto peak = static_cast<float> (juce::Decibels::decibelsToGain (dbfs));
    juce::AudioBuffer<float> audio (2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample (c, i, peak * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 48000.0)));

    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 48000.0, 2, 32, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}

// Reads one number of a parsed report, for example "input" and "integrated_lufs". The sides used
// by the tests are "input", "output" and "change".
double figure (const juce::var& report, const char* side, const char* key)
{
    return static_cast<double> (report[side][key]);
}
} // namespace

TEST_F (HostTool, ReportsTheLoudnessAndPeaksOfInputAndOutputWithTheChange)
{
    const auto input = writeTone (dir.getChildFile ("tone.wav"), -23.0, 5.0);
    const auto json = dir.getChildFile ("report.json");

    // With the section off, the output is the input through the oversampling: the same figures.
    const auto run = runTool ({ glisk(), "--set", "glisk_enabled=off", "--input", input.getFullPathName(), "--output",
                                dir.getChildFile ("out.wav").getFullPathName(), "--report", "--report-json", json.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // Pins the printed table to its exact spacing, with the input's figure in the first column and
    // the output's in the second.
    EXPECT_TRUE (run.output.contains ("integrated       LUFS   -23.0    -23.0")) << run.output;

    const auto report = juce::JSON::parse (json);
    EXPECT_NEAR (figure (report, "input", "integrated_lufs"), -23.0, 0.1);
    EXPECT_NEAR (figure (report, "input", "true_peak_dbtp"), -23.0, 0.2);
    EXPECT_NEAR (figure (report, "output", "integrated_lufs"), -23.0, 0.1);
    // A tighter tolerance than for the levels themselves: an error of the meter that is common to
    // input and output cancels in their difference.
    EXPECT_NEAR (figure (report, "change", "integrated_lufs"), 0.0, 0.05);
}

TEST_F (HostTool, ReportsTheInputAloneWithoutAnOutputAndNeedsSomethingToMeasure)
{
    const auto input = writeTone (dir.getChildFile ("tone.wav"), -33.0, 3.0);
    const auto json = dir.getChildFile ("report.json");

    // With no output named, the tool only measures. That is a valid use and ends with status 0.
    const auto alone = runTool ({ glisk(), "--input", input.getFullPathName(), "--report-json", json.getFullPathName() });
    ASSERT_EQ (alone.exitCode, 0) << alone.output;
    const auto report = juce::JSON::parse (json);
    EXPECT_NEAR (figure (report, "input", "integrated_lufs"), -33.0, 0.1);
    // Void covers a key that is absent as well as one that is null, so the report may leave the
    // output out in either way.
    EXPECT_TRUE (report["output"].isVoid()) << json.loadFileAsString();

    // A plug-in alone gives the report no audio to measure.
    const auto nothing = runTool ({ glisk(), "--report" });
    EXPECT_EQ (nothing.exitCode, 1);
    EXPECT_TRUE (nothing.output.contains ("a loudness report needs --input or --demo")) << nothing.output;
}

TEST_F (HostTool, RendersAnAlbumThroughFreshInstancesAndReportsWhatItCouldNotRead)
{
    const auto albumIn = dir.getChildFile ("in"), albumOut = dir.getChildFile ("out");
    albumIn.createDirectory();
    writeTone (albumIn.getChildFile ("01 float.wav"), -20.0, 2.0);
    writeSine (albumIn.getChildFile ("02 sixteen.wav"), 0.25f, 16);
    // Named so that it sorts last, which the "[3/3]" expected below depends on.
    albumIn.getChildFile ("03 broken.wav").replaceWithText ("not audio at all");

    const auto run = runTool ({ glisk(), "--set", "air=0.6", "--input", albumIn.getFullPathName(), "--output-dir",
                                albumOut.getFullPathName(), "--report" });
    // One unreadable file makes the whole run end with 1, although the checks below still expect
    // the other two to be rendered.
    EXPECT_EQ (run.exitCode, 1) << run.output;

    // Two outputs under their own names and of their own kinds; the third's reason; all three in the summary.
    EXPECT_EQ (albumOut.getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_TRUE (inspect (albumOut.getChildFile ("01 float.wav")).isFloat);
    EXPECT_EQ (inspect (albumOut.getChildFile ("02 sixteen.wav")).bits, 24u);
    EXPECT_TRUE (run.output.contains ("[3/3] 03 broken.wav: cannot read")) << run.output;
    // The line break before the name and the space after it pick out the summary's rows; a
    // progress line starts with its count, as in "[3/3] 03 broken.wav:", and would not match.
    for (const auto* name : { "01 float.wav ", "02 sixteen.wav ", "03 broken.wav " })
        EXPECT_TRUE (run.output.contains (juce::String ("\n") + name)) << name << " missing from the summary:\n" << run.output;
}

TEST_F (HostTool, NeverWritesAnAlbumOverItsInputs)
{
    const auto input = writeTone (dir.getChildFile ("song.wav"), -20.0, 1.0);
    juce::MemoryBlock before;
    input.loadFileAsData (before);

    // The input folder is also the output folder, so "song.wav" would be written over itself. An
    // amount of 0.6 alters the audio, so an overwritten file would show in the byte comparison
    // below.
    const auto run = runTool ({ glisk(), "--set", "air=0.6", "--input", dir.getFullPathName(), "--output-dir", dir.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("is an input")) << run.output;

    juce::MemoryBlock after;
    input.loadFileAsData (after);
    EXPECT_EQ (after, before);
}

TEST_F (HostTool, NormalisesToTheTargetButNeverPastTheTruePeakCeiling)
{
    struct Case
    {
        const char* target;
        bool normalised;
        double integrated; // of the written file
    };
    // A 1 kHz tone at -23 dBFS reads -23 LUFS and peaks at -23 dBTP: -14 LUFS leaves it 13 dB under
    // the ceiling, -0.5 LUFS would take it past -1 dBTP.
    const Case cases[] = { { "-14", true, -14.0 }, { "-0.5", false, -23.0 } };

    const auto albumIn = dir.getChildFile ("in");
    albumIn.createDirectory();
    writeTone (albumIn.getChildFile ("tone.wav"), -23.0, 3.0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        // The first case gets "out" itself and the second an unused name beside it, so the second
        // run does not meet the "tone.wav" written by the first.
        const auto albumOut = dir.getChildFile ("out").getNonexistentSibling();
        const auto json = dir.getChildFile ("album.json");
        const auto run = runTool ({ glisk(), "--set", "glisk_enabled=off", "--input", albumIn.getFullPathName(), "--output-dir",
                                    albumOut.getFullPathName(), "--target-lufs", c.target, "--normalise", "--report-json",
                                    json.getFullPathName() });
        // Missing the target counts as a failure of the run, yet the file is still written at its
        // own level: the second case expects -23 LUFS on disk.
        EXPECT_EQ (run.exitCode, c.normalised ? 0 : 1) << run.output;
        EXPECT_EQ (run.output.contains ("not normalised: it would peak at"), ! c.normalised) << run.output;

        const auto file = juce::JSON::parse (json)["files"][0];
        const auto written = file["report"];
        EXPECT_NEAR (figure (written, "output", "integrated_lufs"), c.integrated, 0.1);
        EXPECT_LE (figure (written, "output", "true_peak_dbtp"), -1.0);
        // The gain needed is reported even when it is not applied: -14 + 23 = 9 dB in the first
        // case, -0.5 + 23 = 22.5 dB in the second, which would bring the peak to -0.5 dBTP.
        EXPECT_NEAR (static_cast<double> (file["gain_to_target_db"]), juce::String (c.target).getDoubleValue() + 23.0, 0.1);

        // The file on disk is what the report says.
        const auto tone = readWrittenAudio (albumOut.getChildFile ("tone.wav")).audio;
        // The peak on disk can be held against the LUFS figure only because a stereo 1 kHz tone
        // reads the same number on both scales.
        EXPECT_NEAR (juce::Decibels::gainToDecibels (tone.getMagnitude (0, tone.getNumSamples())), c.integrated, 0.2);
    }
}

namespace
{
/** What --info prints of a module, less its program list, which only a VST3 host reads. */
juce::StringArray infoOf (const juce::File& plugin, const juce::StringArray& arguments = {})
{
    juce::StringArray command { plugin.getFullPathName(), "--info" };
    command.addArray (arguments);
    const auto run = runTool (command);
    EXPECT_EQ (run.exitCode, 0) << run.output;

    juce::StringArray lines;
    // Starts at "name:" so that anything printed earlier drops out. Output without that text
    // yields an empty list, and two empty lists are equal, which is why the comparison of the
    // formats first checks for the name line.
    for (const auto& line : juce::StringArray::fromLines (run.output.fromFirstOccurrenceOf ("name:", true, false).trimEnd()))
        if (! line.startsWith ("programs:"))
            lines.add (line);
    return lines;
}

/** Settings that move every parameter of a module away from its default, each by name. */
juce::StringArray settingsAwayFromDefaults (const BuiltBundle& bundle)
{
    juce::StringArray arguments;
    for (const auto* name : bundle.parameterNames)
    {
        const auto& expected = expectedParameter (name);
        // Switches go to the opposite of their default; other values go to 30 % of their range,
        // for example -24 + 0.3 x 48 = -9.6 for the input level and 1 + 0.3 x 999 = 300.7 for the
        // limiter's release. A parameter whose default lies at 30 % would not be moved, so a new
        // table row must not have one there.
        const auto value = expected.isSwitch ? (expected.defaultValue > 0.5 ? "off" : "on")
                                             : juce::String (expected.low + 0.3 * (expected.high - expected.low));
        arguments.addArray ({ "--set", juce::String (name) + "=" + value });
    }
    return arguments;
}
} // namespace

TEST_F (HostTool, ShowsAClapModuleAsItsVst3)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        const auto vst3 = infoOf (bundleFile (bundle));
        EXPECT_TRUE (vst3.contains (juce::String ("name:       ") + bundle.pluginName)) << vst3.joinIntoString ("\n");
        // Joined into one text so that a failure prints both listings in full.
        EXPECT_EQ (infoOf (clapFile (bundle)).joinIntoString ("\n"), vst3.joinIntoString ("\n"));

        // The same values after the same settings, read back by each format's host.
        const auto settings = settingsAwayFromDefaults (bundle);
        EXPECT_EQ (infoOf (clapFile (bundle), settings).joinIntoString ("\n"), infoOf (bundleFile (bundle), settings).joinIntoString ("\n"));
    }
}

TEST_F (HostTool, RendersThroughClapWhatItRendersThroughVst3)
{
    const auto albumIn = dir.getChildFile ("album");
    albumIn.createDirectory();
    writeTone (albumIn.getChildFile ("01 tone.wav"), -20.0, 2.0);
    writeSine (albumIn.getChildFile ("02 sine.wav"), 0.5f, 16);
    const auto monoIn = dir.getChildFile ("mono");
    monoIn.createDirectory();
    writeSine (monoIn.getChildFile ("mono sine.wav"), 0.5f, 24, 1);

    // `bundle` is a position in builtBundles(), and the arguments are what both formats are given
    // besides the plug-in and the output.
    struct Case
    {
        size_t bundle;
        juce::StringArray arguments;
    };
    // Between them the rows vary the preset, bypass, sample rate, block size, limiter and channel
    // layout, and take parameters by ID ("heat") as well as by name ("Limiter Release").
    const Case cases[] = {
        { 0, { "--demo", "3", "--preset", "Bright Air", "--set", "air=0.2" } },
        { 0, { "--demo", "3", "--set", "Bypass=on" } },
        { 5, { "--demo", "3", "--rate", "44100", "--block", "100", "--set", "limiter_enabled=on", "--set", "in=12",
               "--set", "Limiter Release=30", "--set", "glisk_enabled=off" } },
        { 5, { "--input", albumIn.getFullPathName(), "--set", "heat=0.7", "--set", "out=-3" } },
        { 4, { "--input", monoIn.getFullPathName(), "--set", "ignite=0.8" } }, // the CLAP's mono layout
    };

    for (const auto& c : cases)
    {
        const auto& bundle = builtBundles()[c.bundle];
        SCOPED_TRACE (testing::Message() << bundle.pluginName << " " << c.arguments.joinIntoString (" "));

        const auto renderThrough = [&] (const juce::File& plugin, const juce::String& format) {
            // In these cases --input names a folder, so the tool needs --output-dir; the demo
            // cases write a single file with --output.
            const auto isAlbum = c.arguments.contains ("--input");
            // The case's position in the array goes into the name, giving "vst3-2.wav" or the
            // folder "clap-3", so the cases do not overwrite each other. It is found from the
            // address, which requires `c` to be a reference into `cases`.
            const auto output = dir.getChildFile (format + juce::String (&c - cases) + (isAlbum ? "" : ".wav"));
            juce::StringArray arguments { plugin.getFullPathName(), isAlbum ? "--output-dir" : "--output", output.getFullPathName() };
            arguments.addArray (c.arguments);
            const auto run = runTool (arguments);
            EXPECT_EQ (run.exitCode, 0) << run.output;
            return isAlbum ? output.findChildFiles (juce::File::findFiles, false) : juce::Array<juce::File> { output };
        };
        const auto vst3 = renderThrough (bundleFile (bundle), "vst3-");
        const auto clap = renderThrough (clapFile (bundle), "clap-");

        // Fatal, because the loop below indexes both lists by the same number.
        ASSERT_EQ (clap.size(), vst3.size());
        for (int i = 0; i < vst3.size(); ++i)
        {
            const auto expected = readWrittenAudio (vst3[i]).audio;
            // Two empty files would be identical as well, so the reference has to contain audio
            // before the comparison means anything.
            ASSERT_GT (expected.getNumSamples(), 0) << vst3[i].getFileName();
            // Equality is by bytes, header included. The difference in decibels is worked out only
            // when the check fails, to show whether it is a rounding error or another signal.
            EXPECT_TRUE (clap[i].hasIdenticalContentTo (vst3[i]))
                << vst3[i].getFileName() << " differs by up to "
                << largestDifferenceDecibels (readWrittenAudio (clap[i]).audio, expected) << " dBFS";
        }
    }
}

TEST_F (HostTool, CarriesAStateBetweenTheVst3AndTheClapBothWays)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        // Away from the defaults on purpose: a state that loaded without effect would leave the
        // defaults in place and fail the comparison.
        const auto settings = settingsAwayFromDefaults (bundle);
        const auto fromVst3 = dir.getChildFile ("vst3.state"), fromClap = dir.getChildFile ("clap.state");

        // Each format saves its own state from the same settings. Both files must exist before the
        // crossed loading below.
        for (const auto& [plugin, state] : { std::pair { bundleFile (bundle), fromVst3 }, { clapFile (bundle), fromClap } })
        {
            juce::StringArray arguments { plugin.getFullPathName(), "--save-state", state.getFullPathName() };
            arguments.addArray (settings);
            const auto run = runTool (arguments);
            ASSERT_EQ (run.exitCode, 0) << run.output;
        }

        // The reference comes from setting the values directly, with no state involved, so an
        // error common to saving and loading cannot hide.
        const auto asSet = infoOf (bundleFile (bundle), settings).joinIntoString ("\n");
        EXPECT_EQ (infoOf (clapFile (bundle), { "--load-state", fromVst3.getFullPathName() }).joinIntoString ("\n"), asSet);
        EXPECT_EQ (infoOf (bundleFile (bundle), { "--load-state", fromClap.getFullPathName() }).joinIntoString ("\n"), asSet);
    }
}

TEST_F (HostTool, RefusesAStateTheClapModuleRefuses)
{
    const auto glisk = clapFile (builtBundles().front());
    const auto corrupt = dir.getChildFile ("corrupt.state");
    // Starts with control bytes followed by plain text; the file exists and can be read, so the
    // refusal has to come from the module itself.
    corrupt.replaceWithText ("\x01\x02\x03 not a state");
    const auto output = dir.getChildFile ("out.wav");

    const auto run = runTool ({ glisk.getFullPathName(), "--load-state", corrupt.getFullPathName(), "--demo", "1",
                                "--output", output.getFullPathName() });

    EXPECT_EQ (run.exitCode, 1) << run.output;
    EXPECT_TRUE (run.output.contains ("Halvek Vantry Glisk refuses the state in " + corrupt.getFullPathName())) << run.output;
    // The tool has to stop at the refused state and not go on to render the demo with default
    // values.
    EXPECT_FALSE (output.exists());
}

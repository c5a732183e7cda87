// What the editor costs on the message thread, with the software renderer:
//   - opening it, first with the image cache cold and then warm, per layout;
//   - one clock tick plus the repaints it asks for, idle and with the feed moving, per layout,
//     as ms per frame, % of one core at 60 Hz, and as a ratio to repainting the whole window;
//   - painting the animated faces at their default and largest sizes, and at display scale 2, with
//     the demo playing, as % of one core (median of several runs), with the frames back to back and
//     a display frame apart as a window paces them, which on this machine costs more per frame.
// `halvek-editor-bench open|tick|paint` runs only one of them, `parts` splits the painting by part; `window [ROUNDS] [FACE] [STATE]` measures each
// face (or those named so) in a real window as a host shows it (under a virtual display when there is none); `threads [ROUNDS] [MODULE] [vst3|clap]` gives what
// each loaded plug-in's own threads cost while nothing happens, its editor closed and open; `frames DIR` writes the last frame
// of each painted face, and `compare DIR_A DIR_B` gives the largest pixel difference between two
// such folders, so a change to the painters can show what it changed on screen.

#include "DesktopDisplay.h"
#include "Median.h"
#include "PluginThreads.h"
#include "WindowCost.h"

#include "host/DemoProgramme.h"
#include "host/OwnedEditor.h"
#include "host/VirtualDisplay.h"

#include <CorvaneFinish.h>
#include <TamselEditor.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using halvek::CorvaneFinish;
using halvek::TamselEditor;
using halvek::bench::median;
using Clock = std::chrono::steady_clock;

constexpr double rate = 48000.0;
constexpr int framesPerTick = 800; // 48 kHz / 60 Hz
constexpr int ticks = 600;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

struct Layout
{
    const char* name;
    int variant;
};

const Layout layouts[] { { "Glisk page", 2 }, { "full panel", -1 } };

void reportOpenTimes()
{
    std::printf ("\neditor open, ms (median of 7)\n%-12s %10s %10s\n", "layout", "cold", "warm");

    for (const auto& layout : layouts)
    {
        CorvaneFinish processor (layout.variant);
        std::vector<double> cold, warm;

        for (int run = 0; run < 7; ++run)
        {
            // With no editor holding them, the cache lets the decoded pictures go.
            juce::ImageCache::releaseUnusedImages();
            auto start = Clock::now();
            auto first = halvek::host::openEditor (processor);
            cold.push_back (msSince (start));
            first.reset();

            start = Clock::now();
            auto second = halvek::host::openEditor (processor);
            warm.push_back (msSince (start));
        }

        std::printf ("%-12s %10.1f %10.1f\n", layout.name, median (cold), median (warm));
    }
}

// Paints what one tick asked for, merged into one region as the window would repaint it.
void paintRequests (TamselEditor& editor, const halvek::RepaintList& requests, juce::Graphics& g)
{
    if (requests.isEmpty())
        return;

    juce::RectangleList<int> region;
    for (const auto& request : requests)
        region.add (editor.getLocalArea (request.component, request.area));

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (region);
    editor.paintEntireComponent (g, true);
}

// The window's pixels at a display scale: a canvas that many pixels per editor pixel, drawn
// through a scaled context as a peer on such a display draws.
struct ScaledCanvas
{
    ScaledCanvas (const juce::Component& editor, float scale)
        : image (juce::Image::ARGB, juce::roundToInt ((float) editor.getWidth() * scale),
                 juce::roundToInt ((float) editor.getHeight() * scale), true),
          g (image)
    {
        g.addTransform (juce::AffineTransform::scale (scale));
    }

    juce::Image image;
    juce::Graphics g;
};

struct TickCost
{
    double clockMs, frameMs;
    int repaintingTicks;
};

// Feeds the processor one clock tick's worth of the looped programme at a time, as the audio
// thread would between two frames.
struct ProgrammePlayer
{
    explicit ProgrammePlayer (const juce::AudioBuffer<float>& toPlay) : programme (toPlay) {}

    void playOneTick (CorvaneFinish& processor)
    {
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, programme, c, position, framesPerTick);
        position = (position + framesPerTick) % (programme.getNumSamples() - framesPerTick);
        processor.processBlock (block, midi);
    }

    const juce::AudioBuffer<float>& programme;
    juce::AudioBuffer<float> block { 2, framesPerTick };
    juce::MidiBuffer midi;
    int position = 0;
};

// How the ticks follow each other: back to back, or a display frame apart as in a window. The same
// frame costs more when it comes a display frame after the last one than straight after it.
enum class Pacing
{
    backToBack,
    displayFrames
};

TickCost measureTicks (TamselEditor& editor, CorvaneFinish& processor, const juce::AudioBuffer<float>* programme,
                       float scale = 1.0f, Pacing pacing = Pacing::backToBack, int tickCount = ticks)
{
    ScaledCanvas canvas (editor, scale);
    auto& g = canvas.g;
    std::optional<ProgrammePlayer> player;
    if (programme != nullptr)
        player.emplace (*programme);
    auto now = editor.getAnimation().lastTickMs;
    double clockMs = 0.0, frameMs = 0.0;
    int repainting = 0;

    const auto framePeriod = std::chrono::microseconds (1000000 / 60);
    auto nextFrame = Clock::now();
    for (int tick = 0; tick < tickCount; ++tick)
    {
        if (player)
            player->playOneTick (processor);

        now += 1000.0 / 60.0;
        if (pacing == Pacing::displayFrames)
        {
            nextFrame += framePeriod;
            std::this_thread::sleep_until (nextFrame);
        }
        const auto start = Clock::now();
        const auto& requests = editor.advanceClock (now, true);
        clockMs += msSince (start);
        paintRequests (editor, requests, g);
        frameMs += msSince (start);
        repainting += requests.isEmpty() ? 0 : 1;
    }

    return { clockMs / tickCount, frameMs / tickCount, repainting };
}

double wholeWindowMs (TamselEditor& editor)
{
    juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (canvas);
    std::vector<double> runs;
    for (int i = 0; i < 20; ++i)
    {
        const auto start = Clock::now();
        editor.paintEntireComponent (g, true);
        runs.push_back (msSince (start));
    }
    return median (runs);
}

// Every section on at 60 % and the limiter on, so every part of the face moves.
void switchEverythingOn (CorvaneFinish& processor)
{
    auto& parameters = processor.getParameterState();
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID().endsWith ("_enabled") && ! ranged->getParameterID().startsWith ("limiter"))
                ranged->setValueNotifyingHost (1.0f);
    for (const auto* id : { "weight", "heat", "air", "punch", "ignite" })
        if (auto* parameter = parameters.getParameter (id))
            parameter->setValueNotifyingHost (0.6f);
    if (auto* limiter = parameters.getParameter ("limiter_enabled"))
        limiter->setValueNotifyingHost (1.0f);
}

void reportTickCosts()
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    std::printf ("\nclock tick + its repaints, %d ticks at 60 Hz, software renderer\n%-12s %-22s %10s %10s %8s %9s %10s\n",
                 ticks, "layout", "state", "clock ms", "frame ms", "% core", "ratio", "repaints");

    for (const auto& layout : layouts)
    {
        CorvaneFinish processor (layout.variant);
        processor.prepareToPlay (rate, framesPerTick);
        auto owned = halvek::host::openEditor (processor);
        auto& editor = dynamic_cast<TamselEditor&> (*owned);
        auto& parameters = processor.getParameterState();
        const auto baseline = wholeWindowMs (editor);
        std::printf ("%-12s %-22s %10s %10.3f %8.2f %9.3f\n", layout.name, "whole window (baseline)", "", baseline,
                     baseline * 6.0, 1.0);

        const auto row = [&] (const char* state, const TickCost& cost) {
            std::printf ("%-12s %-22s %10.4f %10.3f %8.2f %9.3f %6d/%d\n", layout.name, state, cost.clockMs, cost.frameMs,
                         cost.frameMs * 6.0, cost.frameMs / baseline, cost.repaintingTicks, ticks);
        };

        for (const auto* id : { "body_enabled", "tape_enabled", "glisk_enabled", "attack_enabled", "density_enabled" })
            if (auto* parameter = parameters.getParameter (id))
                parameter->setValueNotifyingHost (0.0f);
        measureTicks (editor, processor, nullptr); // let the switches settle
        row ("idle, sections off", measureTicks (editor, processor, nullptr));

        switchEverythingOn (processor);
        row ("demo playing, all on", measureTicks (editor, processor, &programme));

        owned.reset();
        processor.releaseResources();
    }
}
struct PaintCase
{
    const char* layout;
    int variant, width, height;
    float scale;
    double goalPercent;
};

// The animated faces at their default and largest sizes, and at twice the pixels as on a
// high-density display, against what one core can spare for them.
const PaintCase paintCases[] {
    { "Glisk page", 2, 330, 440, 1.0f, 2.0 },  { "Glisk page", 2, 660, 880, 1.0f, 4.0 },
    { "full panel", -1, 1200, 400, 1.0f, 5.0 }, { "full panel", -1, 1920, 640, 1.0f, 8.0 },
    { "Glisk page", 2, 330, 440, 2.0f, 5.0 },  { "full panel", -1, 1200, 400, 2.0f, 12.0 },
};

constexpr int paintRuns = 7, pacedRuns = 5, pacedTicks = 240;

// One face playing the demo with every section on; the blink's dice are loaded so that two
// builds show the same frame at the same tick.
struct PlayingFace
{
    explicit PlayingFace (const PaintCase& c) : processor (c.variant)
    {
        processor.prepareToPlay (rate, framesPerTick);
        owned = halvek::host::openEditor (processor);
        editor = &dynamic_cast<TamselEditor&> (*owned);
        editor->setSize (c.width, c.height);
        editor->getAnimation().blinkRandom.setSeed (1);
        switchEverythingOn (processor);
    }

    ~PlayingFace()
    {
        owned.reset();
        processor.releaseResources();
    }

    CorvaneFinish processor;
    halvek::host::OwnedEditor owned;
    TamselEditor* editor = nullptr;
};

juce::String faceName (const PaintCase& c)
{
    return juce::String (c.variant < 0 ? "full-panel" : "glisk-page") + "-" + juce::String (c.width) + "x"
           + juce::String (c.height) + "@" + juce::String (c.scale, 1) + "x.png";
}

void reportPaintCosts()
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    std::printf ("\npainting while the demo plays, all sections on, at 60 Hz, software renderer, as %% of one core: %d ticks back to back"
                 " (median of %d runs), and %d ticks a display frame apart as a window paints them (median of %d runs),"
                 " which is what the goal is for\n%-12s %-10s %6s %13s %8s %8s\n",
                 ticks, paintRuns, pacedTicks, pacedRuns, "layout", "size", "scale", "back to back", "paced", "goal %");

    // Every face is open at once and each round measures each face in turn, so a burst of load
    // from elsewhere on the machine spreads over all faces instead of spoiling one face's runs.
    std::vector<std::unique_ptr<PlayingFace>> faces;
    for (const auto& c : paintCases)
    {
        faces.push_back (std::make_unique<PlayingFace> (c));
        measureTicks (*faces.back()->editor, faces.back()->processor, &programme, c.scale); // let the switches and glows settle
    }

    // ms a frame at 60 frames a second is ms per second, and 10 ms per second is 1 % of a core.
    const auto percentOfCore = [&] (size_t face, Pacing pacing, int tickCount) {
        return measureTicks (*faces[face]->editor, faces[face]->processor, &programme, paintCases[face].scale, pacing, tickCount)
                   .frameMs
               * 60.0 / 10.0;
    };
    std::vector<std::vector<double>> backToBack (faces.size()), paced (faces.size());
    for (int run = 0; run < paintRuns; ++run)
        for (size_t i = 0; i < faces.size(); ++i)
            backToBack[i].push_back (percentOfCore (i, Pacing::backToBack, ticks));
    for (int run = 0; run < pacedRuns; ++run)
        for (size_t i = 0; i < faces.size(); ++i)
            paced[i].push_back (percentOfCore (i, Pacing::displayFrames, pacedTicks));

    for (size_t i = 0; i < faces.size(); ++i)
    {
        const auto& c = paintCases[i];
        const auto percent = median (paced[i]);
        std::printf ("%-12s %4dx%-5d %5.1fx %13.2f %8.2f %8.0f%s\n", c.layout, c.width, c.height, (double) c.scale,
                     median (backToBack[i]), percent, c.goalPercent, percent > c.goalPercent ? "  MISSED" : "");
    }
}

// Where a face's paint time goes: each repaint a tick asks for, painted on its own and charged
// to the part it covers.
void reportPaintParts()
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    const char* artNames[] { "Body art", "Tape art", "Glisk art", "Attack art", "Density art" };

    for (const auto& c : paintCases)
    {
        PlayingFace face (c);
        auto& editor = *face.editor;
        measureTicks (editor, face.processor, &programme, c.scale);

        std::map<juce::String, double> msByPart;
        ScaledCanvas canvas (editor, c.scale);
        ProgrammePlayer player (programme);
        auto now = editor.getAnimation().lastTickMs;

        for (int tick = 0; tick < ticks; ++tick)
        {
            player.playOneTick (face.processor);

            now += 1000.0 / 60.0;
            for (const auto& request : editor.advanceClock (now, true))
            {
                const auto area = editor.getLocalArea (request.component, request.area);
                juce::String part = "other";
                for (int row = 0; row < 5; ++row)
                    if (area == editor.getSectionArtBounds (row))
                        part = artNames[row];
                if (area == editor.getLimiterMeterBounds())
                    part = "meter";

                const auto start = Clock::now();
                juce::Graphics::ScopedSaveState state (canvas.g);
                canvas.g.reduceClipRegion (area);
                editor.paintEntireComponent (canvas.g, true);
                msByPart[part] += msSince (start);
            }
        }

        std::printf ("\n%s %dx%d at %.1fx, %% of one core by part\n", c.layout, c.width, c.height, (double) c.scale);
        for (const auto& [part, ms] : msByPart)
            std::printf ("  %-12s %6.2f\n", part.toRawUTF8(), ms / (ticks / 60.0) / 10.0);
    }
}

// The last frame of each face after the same ticks, for comparing builds pixel by pixel.
void writeFrames (const juce::File& folder)
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    folder.createDirectory();

    for (const auto& c : paintCases)
    {
        PlayingFace face (c);
        measureTicks (*face.editor, face.processor, &programme, c.scale);

        ScaledCanvas canvas (*face.editor, c.scale);
        face.editor->paintEntireComponent (canvas.g, true);

        const auto file = folder.getChildFile (faceName (c));
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (canvas.image, out);
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    }
}

// The largest difference of any channel of any pixel, and how many pixels differ at all.
void compareFrames (const juce::File& before, const juce::File& after)
{
    std::printf ("%-36s %12s %16s\n", "face", "largest diff", "pixels differing");

    for (const auto& c : paintCases)
    {
        const auto a = juce::ImageFileFormat::loadFrom (before.getChildFile (faceName (c)));
        const auto b = juce::ImageFileFormat::loadFrom (after.getChildFile (faceName (c)));
        if (! a.isValid() || a.getBounds() != b.getBounds())
        {
            std::printf ("%-36s %12s\n", faceName (c).toRawUTF8(), "missing");
            continue;
        }

        int largest = 0, differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                const auto d = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                           std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
                largest = std::max (largest, d);
                differing += d > 0 ? 1 : 0;
            }
        std::printf ("%-36s %12d %9d of %d\n", faceName (c).toRawUTF8(), largest, differing, a.getWidth() * a.getHeight());
    }
}
} // namespace

int main (int argc, char** argv)
{
    // "open", "tick" or "paint" measures only that part.
    const juce::String only (argc > 1 ? argv[1] : "");
    if (only == "window" || only == "threads")
    {
        halvek::host::runInVirtualDisplayIfNeeded (argc, argv);
        // HALVEK_DISPLAY_HZ gives the virtual display another rate: 144 as a fast monitor, 0 for none.
        const auto refreshHz = juce::SystemStats::getEnvironmentVariable ("HALVEK_DISPLAY_HZ", "60").getIntValue();
        halvek::bench::makeOwnVirtualDisplayLikeADesktop (refreshHz);
    }

    juce::ScopedJuceInitialiser_GUI juce;

    if (only.isEmpty() || only == "open")
        reportOpenTimes();
    if (only.isEmpty() || only == "tick")
        reportTickCosts();
    if (only.isEmpty() || only == "paint")
        reportPaintCosts();
    if (only == "parts")
        reportPaintParts();
    if (only == "window")
        halvek::bench::reportWindowCosts (juce::File (HALVEK_VST3_DIR), argc > 2 ? std::max (1, std::atoi (argv[2])) : 5,
                                          argc > 3 ? argv[3] : "", argc > 4 ? argv[4] : "");
    if (only == "threads")
        halvek::bench::reportPluginThreads (juce::File (HALVEK_VST3_DIR).getParentDirectory(),
                                            argc > 2 ? std::max (1, std::atoi (argv[2])) : 3, argc > 3 ? argv[3] : "",
                                            argc > 4 ? argv[4] : "vst3");
    if (only == "frames" && argc > 2)
        writeFrames (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    if (only == "compare" && argc > 3)
        compareFrames (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]),
                       juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));
    return 0;
}

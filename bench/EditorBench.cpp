// What the editor costs on the message thread, with the software renderer:
//   - opening it, first with the image cache cold and then warm, per layout;
//   - one clock tick plus the repaints it asks for, idle and with the feed moving, per layout,
//     as ms per frame, % of one core at 60 Hz, and as a ratio to repainting the whole window;
//   - painting the animated faces at their default and largest sizes with the demo playing, as ms
//     per second of animation and % of one core.
// `halvek-editor-bench open|tick|paint` runs only one of them.

#include "host/DemoProgramme.h"
#include "host/OwnedEditor.h"

#include <CorvaneFinish.h>
#include <TamselEditor.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using halvek::CorvaneFinish;
using halvek::TamselEditor;
using Clock = std::chrono::steady_clock;

constexpr double rate = 48000.0;
constexpr int framesPerTick = 800; // 48 kHz / 60 Hz
constexpr int ticks = 600;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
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

struct TickCost
{
    double clockMs, frameMs;
    int repaintingTicks;
};

TickCost measureTicks (TamselEditor& editor, CorvaneFinish& processor, const juce::AudioBuffer<float>* programme)
{
    juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (canvas);
    juce::AudioBuffer<float> block (2, framesPerTick);
    juce::MidiBuffer midi;
    auto now = editor.getAnimation().lastTickMs;
    double clockMs = 0.0, frameMs = 0.0;
    int repainting = 0, position = 0;

    for (int tick = 0; tick < ticks; ++tick)
    {
        if (programme != nullptr)
        {
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, *programme, c, position, framesPerTick);
            position = (position + framesPerTick) % (programme->getNumSamples() - framesPerTick);
            processor.processBlock (block, midi);
        }

        now += 1000.0 / 60.0;
        const auto start = Clock::now();
        const auto& requests = editor.advanceClock (now, true);
        clockMs += msSince (start);
        paintRequests (editor, requests, g);
        frameMs += msSince (start);
        repainting += requests.isEmpty() ? 0 : 1;
    }

    return { clockMs / ticks, frameMs / ticks, repainting };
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
    double goalPercent;
};

// The animated face at its default and largest size against what one core can spare for it
// (0: measured, with no goal set).
const PaintCase paintCases[] {
    { "Glisk page", 2, 330, 440, 5.0 },
    { "Glisk page", 2, 660, 880, 10.0 },
    { "full panel", -1, 1200, 400, 15.0 },
    { "full panel", -1, 1920, 640, 0.0 },
};

void reportPaintCosts()
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    std::printf ("\npainting while the demo plays, all sections on, %d ticks (%.0f s of animation) at 60 Hz, software renderer\n"
                 "%-12s %-10s %18s %10s %8s\n",
                 ticks, ticks / 60.0, "layout", "size", "ms per s animated", "% core", "goal %");

    for (const auto& c : paintCases)
    {
        CorvaneFinish processor (c.variant);
        processor.prepareToPlay (rate, framesPerTick);
        std::unique_ptr<juce::AudioProcessorEditor> owned (processor.createEditorIfNeeded());
        auto& editor = dynamic_cast<TamselEditor&> (*owned);
        editor.setSize (c.width, c.height);
        switchEverythingOn (processor);
        measureTicks (editor, processor, &programme); // let the switches and glows settle

        const auto cost = measureTicks (editor, processor, &programme);
        const auto msPerSecond = cost.frameMs * 60.0;
        const auto goal = c.goalPercent > 0.0 ? juce::String (c.goalPercent, 0) : juce::String ("-");
        std::printf ("%-12s %4dx%-5d %18.1f %10.2f %8s%s\n", c.layout, c.width, c.height, msPerSecond, msPerSecond / 10.0,
                     goal.toRawUTF8(), c.goalPercent > 0.0 && msPerSecond / 10.0 > c.goalPercent ? "  MISSED" : "");

        owned.reset();
        processor.releaseResources();
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // "open", "tick" or "paint" measures only that part.
    const juce::String only (argc > 1 ? argv[1] : "");

    if (only.isEmpty() || only == "open")
        reportOpenTimes();
    if (only.isEmpty() || only == "tick")
        reportTickCosts();
    if (only.isEmpty() || only == "paint")
        reportPaintCosts();
    return 0;
}

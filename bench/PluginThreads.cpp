/*
 * Measures how often the threads started with a loaded plug-in wake and how much CPU they use,
 * beside the same figures for the host's main thread. Each run loads the plug-in afresh, sets up
 * one combination of editor and transport, lets it settle, then compares two thread snapshots
 * taken around a timed window. Runs repeat in rounds, and the printed table holds the median per
 * module and state.
 */
#include "PluginThreads.h"

#include "Median.h"

#include "host/BlockingMessageLoop.h"
#include "host/DemoProgramme.h"
#include "host/DesktopEditor.h"
#include "host/PluginLoader.h"
#include "host/RealTimePlayer.h"
#include "host/ThreadActivity.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace halvek::bench
{
namespace
{
using halvek::host::ThreadActivity;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
// A plug-in's parameter state polls for changes ten times a second at first and slows to twice a second over about
// 6 s: a loaded plug-in is measured as a host keeps it, once that has passed.
constexpr double settleSeconds = 8.0;
constexpr double measuredSeconds = 3.0;
// Upper limits for a plug-in with its editor closed, in wake-ups per second and percent of one
// core; a figure equal to its limit still passes.
constexpr double loadedGoalWakeUps = 5.0, loadedGoalPercent = 0.05;

const char* const modules[] { "Halvek Vantry Glisk", "Halvek Vantry Body", "Halvek Vantry Tape", "Halvek Vantry Attack",
                              "Halvek Vantry Density", "Halvek Vantry Tamsel Master" };

struct State
{
    const char* name;
    bool editorOpen;
    bool playing;
};

// The position here is the state's index in the flat readings table and its row order under each
// module.
const State states[] {
    { "closed, stopped", false, false },
    { "closed, playing", false, true },
    { "open, idle", true, false },
    { "open, playing", true, true },
};

// One run's result, as rates over the measured window. The zero defaults are also what a failed
// load returns.
struct Reading
{
    double pluginWakeUps = 0.0, pluginPercent = 0.0, hostWakeUps = 0.0, hostPercent = 0.0;
};

Reading measure (const juce::File& bundle, const State& state, const juce::AudioBuffer<float>& programme)
{
    // The host's own threads (its timer thread among them) run before the plug-in arrives.
    halvek::host::runBlockingMessageLoopFor (0.05);
    // Taken before the load, so that threads appearing later can be told from those the host
    // already had.
    const auto beforeLoad = ThreadActivity::now();

    juce::String error;
    auto plugin = halvek::host::PluginLoader::load (bundle, rate, blockSize, error);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "%s: %s\n", bundle.getFileName().toRawUTF8(), error.toRawUTF8());
        return {};
    }
    halvek::host::PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), rate, blockSize);

    // Player and editor both refer to the plug-in, so they are declared after it: destruction runs
    // in reverse and the plug-in goes last.
    std::unique_ptr<halvek::host::RealTimePlayer> player;
    if (state.playing)
        player = std::make_unique<halvek::host::RealTimePlayer> (*plugin, programme, rate, blockSize);
    std::unique_ptr<halvek::host::DesktopEditor> editor;
    if (state.editorOpen)
        editor = std::make_unique<halvek::host::DesktopEditor> (*plugin, std::nullopt, 1.0f);

    halvek::host::runBlockingMessageLoopFor (settleSeconds);

    // The window opens only after settling, which keeps the cost of loading, preparing and opening
    // the editor out of the figures.
    const auto start = ThreadActivity::now();
    const auto startMs = juce::Time::getMillisecondCounterHiRes();
    halvek::host::runBlockingMessageLoopFor (measuredSeconds);
    const auto end = ThreadActivity::now();
    // Rates divide by the time that really passed, since the message loop may run somewhat longer
    // than asked.
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - startMs) * 0.001;

    // The player's audio thread also starts after the first snapshot, so it is left out by name.
    juce::Array<long long> pluginThreads;
    for (const auto id : end.startedSince (beforeLoad))
        if (end.all().at (id).name != "halvek audio")
            pluginThreads.add (id);

    const auto own = end.doneSince (start, pluginThreads);
    // On Linux the main thread's id equals the process id.
    const auto host = end.doneSince (start, { (long long) getpid() });
    // For example, 15 wake-ups and 0.0015 s of CPU in 3 s give 5 per second and 0.05 % of a core.
    return { (double) own.wakeUps / seconds, 100.0 * own.cpuSeconds / seconds, (double) host.wakeUps / seconds,
             100.0 * host.cpuSeconds / seconds };
}

bool isChosen (const char* module, const juce::String& only)
{
    // The prefix is cut off before the match, so "ta" picks both Tape and Tamsel Master.
    return juce::String (module).fromFirstOccurrenceOf ("Halvek Vantry ", false, false).startsWithIgnoreCase (only);
}
} // namespace

void reportPluginThreads (const juce::File& modulesFolder, int rounds, const juce::String& only, const juce::String& format)
{
    const auto clap = format.equalsIgnoreCase ("clap");
    const auto folder = modulesFolder.getChildFile (clap ? "CLAP" : "VST3");
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    constexpr auto stateCount = std::size (states);
    // One list of runs per module and state, at m * stateCount + s: module 2 in state 3 is entry
    // 11.
    std::vector<std::vector<Reading>> readings (std::size (modules) * stateCount);

    // Rounds are the outer loop, so a passing disturbance on the machine touches one round rather
    // than a module's whole set of runs. With all six modules a round takes at least 24 × 11.05 s,
    // about four and a half minutes.
    for (int round = 0; round < rounds; ++round)
    {
        // Progress goes to stderr, leaving the table alone on stdout.
        std::fprintf (stderr, "round %d of %d\n", round + 1, rounds);
        for (size_t m = 0; m < std::size (modules); ++m)
            for (size_t s = 0; s < stateCount && isChosen (modules[m], only); ++s)
                readings[m * stateCount + s].push_back (
                    measure (folder.getChildFile (juce::String (modules[m]) + (clap ? ".clap" : ".vst3")), states[s], programme));
    }

    std::printf ("\na loaded %s plug-in's own threads (all but the audio thread) in halvek-host's real-time player, %d ms blocks "
                 "at %.0f kHz, median of %d rounds of %.1f s; with the editor open, its events run on the host's main thread\n"
                 "%-28s %-16s %14s %10s %20s %12s\n",
                 clap ? "CLAP" : "VST3", juce::roundToInt (1000.0 * blockSize / rate), rate / 1000.0, rounds, measuredSeconds, "plug-in", "state",
                 "wake-ups/s", "% core", "host main wake-ups/s", "host % core");

    for (size_t m = 0; m < std::size (modules); ++m)
        for (size_t s = 0; s < stateCount && isChosen (modules[m], only); ++s)
        {
            const auto& runs = readings[m * stateCount + s];
            // Takes the median of one field on its own, so the figures in a row may come from
            // different rounds.
            const auto pick = [&runs] (double Reading::*field) {
                std::vector<double> values;
                for (const auto& run : runs)
                    values.push_back (run.*field);
                return median (values);
            };
            const auto wakeUps = pick (&Reading::pluginWakeUps), percent = pick (&Reading::pluginPercent);
            // The goals apply only with the editor closed; exceeding either one marks the row.
            const auto missed = ! states[s].editorOpen && (wakeUps > loadedGoalWakeUps || percent > loadedGoalPercent);
            std::printf ("%-28s %-16s %14.1f %10.3f %20.1f %12.3f%s\n", modules[m], states[s].name, wakeUps, percent,
                         pick (&Reading::hostWakeUps), pick (&Reading::hostPercent), missed ? "  MISSED" : "");
        }
}
} // namespace halvek::bench

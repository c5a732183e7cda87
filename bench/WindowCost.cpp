/*
 * Runs each plug-in through a set of host states, round after round, and prints a table of
 * medians. For each face and state, HostedFace::measure takes one reading with the editor closed
 * and one with it open, and subtracts the first one's CPU from the second's. reportWindowCosts
 * keeps the readings in round order, so run r of a face can be set against run r of the empty host
 * window. A plug-in is loaded once and serves all rounds, so its parameters are set afresh before
 * each measurement.
 */
#include "WindowCost.h"

#include "Median.h"
#include "ThreadCpu.h"

#include "host/BlockingMessageLoop.h"
#include "host/DemoProgramme.h"
#include "host/DesktopEditor.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/RealTimePlayer.h"
#include "host/WindowDamage.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace halvek::bench
{
namespace
{
using halvek::host::PluginLoader;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double measuredSeconds = 2.0;
constexpr double settleSeconds = 0.5; // the editor's opening paint and its first fades
constexpr double idleGoalPercent = 0.3;

struct Face
{
    // Printed in the table and matched against the caller's prefix, so "full panel" selects both
    // scales.
    const char* name;
    const char* pluginName; // none: the host's own window of a page's size, empty, for reference
    float scale;
    double playingGoalPercent;
};

// The first row's goal of 0.0 is never printed or tested, because goals apply only to rows with a
// plug-in name.
const Face faces[] {
    { "host window", nullptr, 1.0f, 0.0 },
    { "Glisk page", "Halvek Vantry Glisk", 1.0f, 2.0 },
    { "Body page", "Halvek Vantry Body", 1.0f, 2.0 },
    { "Tape page", "Halvek Vantry Tape", 1.0f, 2.0 },
    { "Attack page", "Halvek Vantry Attack", 1.0f, 2.0 },
    { "Density page", "Halvek Vantry Density", 1.0f, 2.0 },
    { "full panel", "Halvek Vantry Tamsel Master", 1.0f, 5.0 },
    { "full panel", "Halvek Vantry Tamsel Master", 2.0f, 12.0 },
};

// How the host runs the plug-in while its editor is measured.
struct State
{
    const char* name;
    bool playing;      // the demo through the plug-in in real time, or no audio at all
    bool sectionsUp;   // every section on at 60 % and the limiter on, or every control at its default
    // Without a goal the table shows "-" and the row cannot be marked as missed.
    bool hasGoal;
};

const State states[] {
    { "playing, all on", true, true, true },
    { "idle, defaults", false, false, true },
    { "stopped, all on", false, true, false },
};

// Only the playing goal depends on the face; without audio each face is held to the same 0.3 %.
double goalOf (const Face& face, const State& state)
{
    return state.playing ? face.playingGoalPercent : idleGoalPercent;
}

// Goes back to the defaults first, since the same instance serves every state and would otherwise
// carry the previous one's settings over.
void applySettings (juce::AudioPluginInstance& plugin, bool sectionsUp)
{
    for (auto* parameter : plugin.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    if (! sectionsUp)
        return;

    // An id that the plug-in lacks is skipped, so one list of ids serves every face.
    const auto set = [&plugin] (const char* id, float value) {
        if (auto* parameter = halvek::host::findParameter (plugin, id))
            parameter->setValueNotifyingHost (value);
    };
    for (const auto* id : { "body_enabled", "tape_enabled", "glisk_enabled", "attack_enabled", "density_enabled",
                            "limiter_enabled" })
        set (id, 1.0f);
    // Values here are normalised, so 0.6 is 60 % of a control's travel.
    for (const auto* id : { "weight", "heat", "air", "punch", "ignite" })
        set (id, 0.6f);
}

struct Reading
{
    double percent = 0.0, framesPerSecond = 0.0, pixelsPerSecond = 0.0;
};

// The CPU that the message threads used while the message loop ran, as % of one core.
Reading measureMessageThreadLoad (halvek::host::WindowDamage* damage)
{
    const auto startWall = juce::Time::getMillisecondCounterHiRes();
    const auto startCpu = messageThreadsCpuSeconds();

    halvek::host::runBlockingMessageLoopFor (measuredSeconds);

    // Divides by the time that really passed, not by measuredSeconds: 0.04 s of CPU in 2.0 s of
    // wall time reads as 2 %.
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - startWall) * 0.001;
    Reading reading { 100.0 * (messageThreadsCpuSeconds() - startCpu) / seconds };

    if (damage != nullptr)
    {
        damage->collect();
        reading.framesPerSecond = (double) damage->frames() / seconds;
        reading.pixelsPerSecond = damage->pixels() / seconds;
    }
    return reading;
}

// One face's plug-in, loaded and prepared as a host does.
struct HostedFace
{
    explicit HostedFace (const juce::File& vst3Folder, const Face& faceToShow) : face (faceToShow)
    {
        if (face.pluginName == nullptr)
            return;

        juce::String error;
        plugin = PluginLoader::load (vst3Folder.getChildFile (juce::String (face.pluginName) + ".vst3"), rate, blockSize, error);
        // A failed load leaves the plug-in null. canShow then refuses every state for this face,
        // so it gets no rows and the other faces still run.
        if (plugin == nullptr)
            std::fprintf (stderr, "%s: %s\n", face.pluginName, error.toRawUTF8());
        else
            PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), rate, blockSize);
    }

    // The empty host window runs only in the state with neither audio nor sections up, "idle,
    // defaults", so it is measured at most once per round.
    bool canShow (const State& state) const noexcept
    {
        return plugin != nullptr || (face.pluginName == nullptr && ! state.playing && ! state.sectionsUp);
    }

    // The editor's share: the run with it open less the same run with it closed.
    Reading measure (const State& state, const juce::AudioBuffer<float>& programme)
    {
        // Declared before the editor, so it is destroyed after it and audio keeps running through
        // both the closed and the open reading.
        std::unique_ptr<halvek::host::RealTimePlayer> player;
        if (plugin != nullptr)
        {
            applySettings (*plugin, state.sectionsUp);
            if (state.playing)
                player = std::make_unique<halvek::host::RealTimePlayer> (*plugin, programme, rate, blockSize);
        }

        // The baseline starts only after the message loop has had time to work off what the new
        // settings set in motion.
        halvek::host::runBlockingMessageLoopFor (settleSeconds);
        const auto closed = measureMessageThreadLoad (nullptr);

        std::unique_ptr<halvek::host::DesktopEditor> editor;
        juce::Component emptyWindow;
        auto* window = &emptyWindow;
        if (plugin != nullptr)
        {
            editor = std::make_unique<halvek::host::DesktopEditor> (*plugin, std::nullopt, face.scale);
            window = editor->get();
        }
        else
        {
            emptyWindow.setSize (330, 440);
            emptyWindow.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            emptyWindow.setVisible (true);
        }

        halvek::host::runBlockingMessageLoopFor (settleSeconds);
        // The damage counter needs the native window handle, which a component has only once it is
        // on the desktop.
        auto* peer = window != nullptr ? window->getPeer() : nullptr;
        if (peer == nullptr)
            return {};

        halvek::host::WindowDamage damage ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
        auto open = measureMessageThreadLoad (&damage);
        // Only the CPU is a difference: 3.1 % open less 0.4 % closed gives 2.7 %. Frames and
        // pixels stay as counted with the window open.
        open.percent -= closed.percent;
        return open;
    }

    // Refers into the static table of faces, which outlives every HostedFace.
    const Face& face;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace

void reportWindowCosts (const juce::File& vst3Folder, int rounds, const juce::String& only, const juce::String& onlyState)
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 8.0);
    std::vector<std::unique_ptr<HostedFace>> hosted;
    for (const auto& face : faces)
        if (juce::String (face.name).startsWithIgnoreCase (only))
            hosted.push_back (std::make_unique<HostedFace> (vst3Folder, face));

    constexpr auto stateCount = std::size (states);
    // One list per face and state, laid flat: with three states, face 2 in state 1 is at 2 * 3 + 1
    // = 7.
    std::vector<std::vector<Reading>> readings (hosted.size() * stateCount);

    for (int round = 0; round < rounds; ++round)
    {
        std::fprintf (stderr, "round %d of %d\n", round + 1, rounds);
        // A whole round passes over all faces before the next begins, so a slow drift in the
        // machine's load spreads over the faces instead of falling on one.
        for (size_t f = 0; f < hosted.size(); ++f)
            for (size_t s = 0; s < stateCount; ++s)
                if (hosted[f]->canShow (states[s]) && juce::String (states[s].name).startsWithIgnoreCase (onlyState))
                    readings[f * stateCount + s].push_back (hosted[f]->measure (states[s], programme));
    }

    // The host's own empty window, measured in the same rounds: what any editor window costs in
    // this host before a plug-in draws anything.
    const std::vector<Reading>* hostWindow = nullptr;
    // The pointer stays null when the filters leave out the host window or its idle state, and the
    // "beyond host" column then shows "-".
    for (size_t f = 0; f < hosted.size(); ++f)
        for (size_t s = 0; s < stateCount; ++s)
            if (hosted[f]->face.pluginName == nullptr && ! readings[f * stateCount + s].empty())
                hostWindow = &readings[f * stateCount + s];

    // A block of 512 frames at 48 kHz lasts 10.67 ms, which is printed as 11.
    std::printf ("\neditor in a real window through VST3 hosting, %d ms blocks at %.0f kHz, median of %d rounds of %.1f s\n"
                 "%-13s %5s %-16s %8s %7s %11s %9s %12s\n",
                 juce::roundToInt (1000.0 * blockSize / rate), rate / 1000.0, rounds, measuredSeconds, "face", "scale",
                 "state", "% core", "goal %", "beyond host", "frames/s", "Mpixels/s");

    for (size_t f = 0; f < hosted.size(); ++f)
        for (size_t s = 0; s < stateCount; ++s)
        {
            const auto& runs = readings[f * stateCount + s];
            // Pairs that canShow or the state filter ruled out have no readings and get no row.
            if (runs.empty())
                continue;
            // Passes the run's index rather than the reading itself, so that a caller can look up
            // the same round in another list.
            const auto pick = [&runs] (auto&& valueOf) {
                std::vector<double> values;
                for (size_t r = 0; r < runs.size(); ++r)
                    values.push_back (valueOf (r));
                return median (values);
            };
            const auto percent = pick ([&runs] (size_t r) { return runs[r].percent; });
            const auto& face = hosted[f]->face;
            const auto beyondHost = hostWindow != nullptr && face.pluginName != nullptr
                                        ? juce::String (pick ([&runs, hostWindow] (size_t r) {
                                                            // Subtracts within each round and then takes the
                                                            // median, which can differ from subtracting medians:
                                                            // 3, 5, 4 against 1, 1, 3 gives differences 2, 4, 1
                                                            // and so 2, not 4 - 1 = 3. The host window's idle
                                                            // reading serves for every state of a face.
                                                            return runs[r].percent - (*hostWindow)[r].percent;
                                                        }),
                                                        2)
                                        : juce::String ("-");
            const auto& state = states[s];
            const auto hasGoal = state.hasGoal && face.pluginName != nullptr;
            const auto goal = hasGoal ? juce::String (goalOf (face, state), 1) : juce::String ("-");
            // Compares the unrounded median, so 2.004 against a goal of 2.0 prints as 2.00 and
            // still counts as missed. Meeting the goal exactly is enough.
            const auto missed = hasGoal && percent > goalOf (face, state);
            std::printf ("%-13s %4.0fx %-16s %8.2f %7s %11s %9.1f %12.3f%s\n", face.name, (double) face.scale, state.name,
                         percent, goal.toRawUTF8(), beyondHost.toRawUTF8(),
                         pick ([&runs] (size_t r) { return runs[r].framesPerSecond; }),
                         pick ([&runs] (size_t r) { return runs[r].pixelsPerSecond; }) * 1.0e-6, missed ? "  MISSED" : "");
        }
}
} // namespace halvek::bench

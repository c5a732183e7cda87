// What a loaded plug-in's own threads do while nothing happens, read from the system: they sleep
// until there is work, with the editor closed and with it open and still, and the message loop
// passes between them and the host as an editor opens and closes without a message lost.

#include "BundleTable.h"
#include "host/BlockingMessageLoop.h"
#include "host/DemoProgramme.h"
#include "host/DesktopEditor.h"
#include "host/ParameterAccess.h"
#include "host/PluginLoader.h"
#include "host/RealTimePlayer.h"
#include "host/ThreadActivity.h"
#include "host/WindowDamage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

// Last: Xlib's macros would clash with names in the headers above.
#include "HaveDisplay.h"

namespace
{
using namespace halvek::test;
using halvek::host::PluginLoader;
using halvek::host::ThreadActivity;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double measuredSeconds = 3.0;

// A plug-in loaded and prepared as a host does, and the threads its module started for it.
struct LoadedPlugin
{
    explicit LoadedPlugin (const char* pluginName)
    {
        // The host's own threads (its timer thread among them) run before the plug-in arrives.
        halvek::host::runBlockingMessageLoopFor (0.05);
        const auto before = ThreadActivity::now();

        juce::String error;
        plugin = PluginLoader::load (bundleFile (bundleNamed (pluginName)), rate, blockSize, error);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
            PluginLoader::prepare (*plugin, juce::AudioChannelSet::stereo(), rate, blockSize);

        // Its module starts its threads as it loads, the timer thread once its loop first runs.
        halvek::host::runBlockingMessageLoopFor (0.3);
        ownThreads = ThreadActivity::now().startedSince (before);
    }

    // Wake-ups a second of its own threads and the host's main thread, over a stretch of the
    // host's blocking message loop.
    double wakeUpsPerSecondWithHost() const
    {
        halvek::host::runBlockingMessageLoopFor (1.0);
        const auto from = ThreadActivity::now();
        halvek::host::runBlockingMessageLoopFor (measuredSeconds);
        const auto to = ThreadActivity::now();

        auto threads = ownThreads;
        threads.add ((long long) getpid());
        return (double) to.doneSince (from, threads).wakeUps / measuredSeconds;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::Array<long long> ownThreads;
};

// Hears the plug-in tell the host that its parameters changed.
struct ChangeNotices final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.parameterInfoChanged)
            ++count;
    }
    std::atomic<int> count { 0 };
};

// Restores the plug-in's own state, which its controller answers with a notice from its message
// loop once the call has returned; how long the notice took to reach the host, or -1 if it never did.
double msUntilNoticeAfterRestore (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);

    ChangeNotices notices;
    plugin.addListener (&notices);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    const auto arrived = halvek::host::runBlockingMessageLoopUntil ([&notices] { return notices.count > 0; }, 2.0);
    const auto ms = juce::Time::getMillisecondCounterHiRes() - start;
    plugin.removeListener (&notices);
    return arrived ? ms : -1.0;
}
} // namespace

// Without work to do, the threads sleep: no polling for messages every millisecond, no timer
// thread waking ten times a second. What is left is the parameter state's own timer, which slows
// to twice a second within seconds of the last change. Each module has threads of its own; four
// of them, two playing and two stopped, are measured side by side.
TEST (PluginThreads, LoadedAndNotShownTheyBarelyWake)
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 4.0);
    struct Case
    {
        const char* pluginName;
        bool playing;
    };
    const Case cases[] { { "Halvek Vantry Glisk", true }, { "Halvek Vantry Body", false },
                         { "Halvek Vantry Tamsel Master", true }, { "Halvek Vantry Density", false } };

    std::vector<std::unique_ptr<LoadedPlugin>> loaded;
    std::vector<std::unique_ptr<halvek::host::RealTimePlayer>> players;
    for (const auto& c : cases)
    {
        loaded.push_back (std::make_unique<LoadedPlugin> (c.pluginName));
        ASSERT_NE (loaded.back()->plugin, nullptr);
        if (c.playing)
            players.push_back (std::make_unique<halvek::host::RealTimePlayer> (*loaded.back()->plugin, programme, rate,
                                                                                 blockSize));
    }

    halvek::host::runBlockingMessageLoopFor (8.0);
    const auto from = ThreadActivity::now();
    halvek::host::runBlockingMessageLoopFor (measuredSeconds);
    const auto to = ThreadActivity::now();

    for (size_t i = 0; i < loaded.size(); ++i)
    {
        const auto& own = loaded[i]->ownThreads;
        EXPECT_LE ((double) to.doneSince (from, own).wakeUps / measuredSeconds, 5.0)
            << cases[i].pluginName << (cases[i].playing ? ", playing" : ", stopped") << ", over " << own.size() << " threads";
    }
}

TEST (PluginThreads, AMessageAfterALongSleepRunsAtOnce)
{
    LoadedPlugin loaded ("Halvek Vantry Glisk");
    ASSERT_NE (loaded.plugin, nullptr);

    halvek::host::runBlockingMessageLoopFor (3.0);
    const auto ms = msUntilNoticeAfterRestore (*loaded.plugin);
    EXPECT_GE (ms, 0.0) << "the notice never came";
    EXPECT_LT (ms, 100.0);
}

// Opening an editor hands the plug-in's message loop to the host's, closing it hands it back to
// the plug-in's own thread: neither hangs, and messages keep arriving on both sides of it.
TEST (PluginThreads, EditorsOpeningAndClosingHandTheMessageLoopOver)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    LoadedPlugin loaded ("Halvek Vantry Glisk");
    ASSERT_NE (loaded.plugin, nullptr);

    for (int turn = 0; turn < 3; ++turn)
    {
        SCOPED_TRACE (turn);
        {
            halvek::host::DesktopEditor editor (*loaded.plugin, std::nullopt, 1.0f);
            ASSERT_NE (editor.get(), nullptr);
            EXPECT_GE (msUntilNoticeAfterRestore (*loaded.plugin), 0.0) << "with the editor open";
        }
        EXPECT_GE (msUntilNoticeAfterRestore (*loaded.plugin), 0.0) << "with the editor closed again";
    }
}

// An editor where nothing moves asks for no frames: beyond the same plug-in with its editor
// closed, it wakes the host and the plug-in's threads only for a look at the feed now and then.
TEST (PluginThreads, AStillEditorBarelyWakes)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    for (const auto* pluginName : { "Halvek Vantry Glisk", "Halvek Vantry Body" })
    {
        SCOPED_TRACE (pluginName);
        LoadedPlugin loaded (pluginName);
        ASSERT_NE (loaded.plugin, nullptr);

        const auto closed = loaded.wakeUpsPerSecondWithHost();
        halvek::host::DesktopEditor editor (*loaded.plugin, std::nullopt, 1.0f);
        ASSERT_NE (editor.get(), nullptr);
        const auto open = loaded.wakeUpsPerSecondWithHost();
        EXPECT_LT (open - closed, 40.0) << "closed " << closed << ", open " << open;
    }
}

// The full panel playing moves on every tick of the editor's 60 Hz clock. Each tick paints its
// frame there and then: the window shows every frame, no faster than the clock whatever the
// display's rate, and no frame timer of the window's own runs on behind the clock's.
TEST (PluginThreads, AnAnimatedEditorShowsEveryFrameOfItsClockAndNoMore)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    LoadedPlugin loaded ("Halvek Vantry Tamsel Master");
    ASSERT_NE (loaded.plugin, nullptr);
    const auto programme = halvek::host::makeDemoProgramme (rate, 4.0);
    const halvek::host::RealTimePlayer player (*loaded.plugin, programme, rate, blockSize);

    halvek::host::DesktopEditor editor (*loaded.plugin, std::nullopt, 1.0f);
    ASSERT_NE (editor.get(), nullptr);
    auto* peer = editor.get()->getPeer();
    ASSERT_NE (peer, nullptr);
    halvek::host::runBlockingMessageLoopFor (1.5);

    halvek::host::WindowDamage damage ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
    const auto from = ThreadActivity::now();
    halvek::host::runBlockingMessageLoopFor (measuredSeconds);
    const auto to = ThreadActivity::now();
    damage.collect();

    const auto framesPerSecond = (double) damage.frames() / measuredSeconds;
    const auto wakeUpsPerSecond = (double) to.doneSince (from, loaded.ownThreads).wakeUps / measuredSeconds;
    EXPECT_GT (framesPerSecond, 56.0);
    EXPECT_LT (framesPerSecond, 64.0) << "no faster than the clock";
    // One wake-up of the timer thread a frame, and a few more for frames left to the window's frame
    // timer; one running at the display's rate beside the clock would add 100 a second here.
    EXPECT_LT (wakeUpsPerSecond, 1.5 * framesPerSecond) << framesPerSecond << " frames a second";
}

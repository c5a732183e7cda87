// The audio thread fills the display feed while the editor's timer reads it, with no lock on
// either side. Built with ThreadSanitizer, any data race here fails the run.

#include "AudioThread.h"

#include <gtest/gtest.h>

#include <optional>

using halvek::CorvaneFinish;
using halvek::DisplayFeed;

namespace
{
/** What the editor's timer does with the feed each tick. */
struct FeedReader
{
    explicit FeedReader (DisplayFeed& feedToRead) : feed (feedToRead) {}

    void tick()
    {
        feed.editorShowing.store (true);
        const auto count = feed.updateCount.load (std::memory_order_acquire);
        EXPECT_GE (count - lastCount, 0) << "the count never runs backwards";
        lastCount = count;

        const auto written = feed.historyCount.load (std::memory_order_relaxed);
        for (std::uint32_t i = 0; i < DisplayFeed::historySize; ++i)
            history[i] = feed.history[(written + i) % DisplayFeed::historySize].load (std::memory_order_relaxed);

        for (const auto* level : { &feed.signalLevel, &feed.highBandLevel, &feed.lowBandLevel, &feed.midBandLevel })
            EXPECT_TRUE (std::isfinite (level->load (std::memory_order_relaxed)));

        clips += feed.takeClipEvent() ? 1 : 0;
    }

    DisplayFeed& feed;
    std::int32_t lastCount = 0;
    std::array<float, DisplayFeed::historySize> history {};
    int clips = 0;
};
} // namespace

TEST (Concurrency, EditorReadsTheFeedWhileAudioRuns)
{
    for (int variant : { 2, -1 })
    {
        CorvaneFinish processor (variant);
        processor.prepareToPlay (48000.0, 256);
        auto& feed = processor.getDisplayFeed();
        FeedReader reader (feed);
        auto* amount = processor.getParameterState().getParameter ("air");
        juce::Random random (2);
        std::optional<halvek::test::AudioThread> audio (std::in_place, processor, 400);

        while (audio->isRunning())
        {
            reader.tick();
            amount->setValueNotifyingHost (random.nextFloat());
            (void) processor.getGainReduction().load (std::memory_order_relaxed);
            std::this_thread::yield();
        }

        audio.reset();
        reader.tick();
        EXPECT_GT (reader.lastCount, 0);
        feed.editorShowing = false;
    }
}

// Opening and closing the editor many times while audio runs, and closing it under a busy processor.

#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace halvek::test
{
namespace
{
    // Feeds the processor blocks of noise on a thread of its own, as a host's audio thread would.
    class AudioThread
    {
    public:
        explicit AudioThread (CorvaneFinish& p) : processor (p)
        {
            processor.prepareToPlay (48000.0, 256);
            thread = std::thread ([this] { run(); });
        }

        ~AudioThread()
        {
            running = false;
            thread.join();
            processor.releaseResources();
        }

        int blocks() const { return done.load(); }

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (7);
            while (running)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (c, i, 0.5f * (random.nextFloat() - 0.5f));
                processor.processBlock (buffer, midi);
                ++done;
            }
        }

        CorvaneFinish& processor;
        std::atomic<bool> running { true };
        std::atomic<int> done { 0 };
        std::thread thread;
    };

    TEST (EditorLifecycle, OpensAndClosesAHundredTimesOnEachLayoutWhileAudioRuns)
    {
        for (const auto variant : { 2, -1 })
        {
            SCOPED_TRACE (variant);
            CorvaneFinish processor (variant);
            AudioThread audio (processor);
            auto& feed = processor.getDisplayFeed();

            for (int i = 0; i < 100; ++i)
            {
                auto editor = host::openEditor (processor);
                auto& tamsel = dynamic_cast<TamselEditor&> (*editor);
                tamsel.advanceClock (tamsel.getAnimation().lastTickMs + 16.0, true);
                ASSERT_TRUE (feed.editorShowing.load());
                ASSERT_EQ (processor.getActiveEditor(), editor.get());
                editor.reset();
                ASSERT_FALSE (feed.editorShowing.load()) << "cleared first thing on close";
                ASSERT_EQ (processor.getActiveEditor(), nullptr);
            }

            // The processor kept working throughout and stops filling the feed once closed.
            // A block already under way when the last editor closed may still finish its update.
            const auto waitBlocks = [&audio] (int n) {
                const auto target = audio.blocks() + n;
                while (audio.blocks() < target)
                    std::this_thread::yield();
            };
            waitBlocks (2);
            const auto count = feed.updateCount.load();
            waitBlocks (20);
            EXPECT_EQ (feed.updateCount.load(), count);
        }
        // JUCE's leak detector fails the run at exit if an editor, control or picture leaked.
    }

    TEST (EditorLifecycle, ASecondEditorLooksExactlyLikeTheFirst)
    {
        for (const auto variant : { 2, -1 })
        {
            SCOPED_TRACE (variant);
            CorvaneFinish processor (variant);
            juce::Image first;
            for (int i = 0; i < 2; ++i)
            {
                const auto editor = host::openEditor (processor);
                const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
                if (i == 0)
                {
                    first = image;
                    continue;
                }
                for (int y = 0; y < image.getHeight(); y += 3)
                    for (int x = 0; x < image.getWidth(); x += 3)
                        ASSERT_EQ (image.getPixelAt (x, y), first.getPixelAt (x, y)) << x << ", " << y;
            }
        }
    }
} // namespace
} // namespace halvek::test

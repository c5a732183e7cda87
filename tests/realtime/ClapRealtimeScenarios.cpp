/*
 * Builds a fresh in-process CLAP host for each pairing of variant and block size and sends twelve
 * blocks of noise and dense parameter events through it. Events and audio are prepared before the
 * hooks are attached, and main-thread callbacks run after they are removed, so neither is charged
 * to the audio call. The processor is reached through InProcessClap once the host has created it.
 */
#include "RealtimeScenarios.h"

#include "ClapTestHost.h"
#include "CorvaneFinish.h"
#include "InProcessClap.h"

#include <gtest/gtest.h>

namespace halvek::test
{
void runClapRealtimeScenarios (const std::function<void()>& beforeProcess, const std::function<void()>& afterProcess)
{
    for (int variant : { -1, 0, 1, 2, 3, 4 })
    {
        for (uint32_t blockSize : { 1u, 64u, 480u, 1024u })
        {
            SCOPED_TRACE (testing::Message() << "variant " << variant << ", block " << blockSize);
            ClapTestHost host ([variant] (const clap_host_t* h) { return InProcessClap::create (h, variant); });
            ASSERT_TRUE (host.activate (48000.0, blockSize));
            InProcessClap::processor().getDisplayFeed().editorShowing = true;

            const auto ids = host.parameterIds();
            juce::AudioBuffer<float> buffer (2, static_cast<int> (blockSize));
            // Seeding with the block size gives the same events and noise in each run, so a
            // failure can be repeated.
            juce::Random random (static_cast<juce::int64> (blockSize));

            for (int round = 0; round < 12; ++round)
            {
                // Every control moves somewhere inside the block, the bypass now and then; the editor moves one too.
                std::vector<ParameterEvent> events;
                // Times fall between 0 and blockSize - 1, so a one-sample block puts them all at
                // 0. The last ID is taken as the bypass, which is on in rounds 2, 5, 8 and 11.
                for (auto id : ids)
                    events.push_back ({ static_cast<uint32_t> (random.nextInt (static_cast<int> (blockSize))), id,
                                        id == ids.back() ? (round % 3 == 2 ? 1.0 : 0.0) : random.nextDouble() });
                // CLAP wants events in order of time; the ID breaks ties, so the order is the same
                // in each run.
                std::sort (events.begin(), events.end(),
                           [] (auto& a, auto& b) { return a.time != b.time ? a.time < b.time : a.id < b.id; });
                InProcessClap::processor().getParameters()[0]->setValueNotifyingHost (random.nextFloat());

                // The noise spans -2 to 2, up to about 6 dB over full scale.
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (c, i, random.nextFloat() * 4.0f - 2.0f);

                host.beforeProcess = beforeProcess;
                host.afterProcess = afterProcess;
                ASSERT_EQ (host.process (buffer, events), CLAP_PROCESS_CONTINUE);
                host.beforeProcess = nullptr;
                host.afterProcess = nullptr;
                host.runMainThreadCallbacks();
            }
        }
    }
}
} // namespace halvek::test

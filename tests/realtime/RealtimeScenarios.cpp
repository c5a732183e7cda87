/*
 * Builds a new processor for each pair of variant and block size, sets its layout and play head,
 * prepares it, then runs twelve rounds with new parameters, noise and song position. Work that may
 * allocate or lock stays outside the hooks, which enclose just one process call.
 */
#include "RealtimeScenarios.h"

#include "CorvaneFinish.h"
#include "FakePlayHead.h"

#include <gtest/gtest.h>

namespace halvek::test
{
void runRealtimeScenarios (const std::function<void()>& beforeProcess, const std::function<void()>& afterProcess)
{
    const int blockSizes[] = { 1, 7, 64, 256, 512, 1024 };

    for (int variant : { -1, 0, 1, 2, 3, 4 })
    {
        for (int blockSize : blockSizes)
        {
            SCOPED_TRACE (testing::Message() << "variant " << variant << ", block " << blockSize);
            CorvaneFinish processor (variant);
            // Sizes 1, 7 and 512 run in mono, and 64, 256 and 1024 in stereo.
            const int channels = blockSize % 2 == 1 || blockSize == 512 ? 1 : 2;
            if (channels == 1)
            {
                juce::AudioProcessor::BusesLayout mono;
                mono.inputBuses.add (juce::AudioChannelSet::mono());
                mono.outputBuses.add (juce::AudioChannelSet::mono());
                // The layout has to be in place before prepareToPlay, which sets up for the
                // current channels.
                ASSERT_TRUE (processor.setBusesLayout (mono));
            }

            FakePlayHead transport;
            juce::AudioPlayHead::PositionInfo position;
            position.setIsPlaying (true);
            position.setBpm (126.0);
            processor.setPlayHead (&transport);

            processor.prepareToPlay (48000.0, blockSize);
            processor.getDisplayFeed().editorShowing = true;

            juce::AudioBuffer<float> buffer (channels, blockSize * 3); // host blocks larger than promised get cut
            juce::MidiBuffer midi;
            juce::Random random (blockSize);

            for (int round = 0; round < 12; ++round)
            {
                // Moving every control keeps the ramps and the limiter's coefficient updates busy.
                for (auto* parameter : processor.getParameters())
                    parameter->setValueNotifyingHost (random.nextFloat());

                for (int c = 0; c < buffer.getNumChannels(); ++c)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (c, i, random.nextFloat() * 4.0f - 2.0f);

                // At 126 BPM, 0.37 quarter notes are about 8457 samples, more than the longest
                // buffer of 3072, so the position jumps between rounds.
                position.setPpqPosition (0.37 * round);
                transport.position = position;

                beforeProcess();
                // Rounds 2, 5, 8 and 11 are bypassed, so the processor is switched both into and
                // out of bypass.
                if (round % 3 == 2)
                    processor.processBlockBypassed (buffer, midi);
                else
                    processor.processBlock (buffer, midi);
                afterProcess();
            }
        }
    }
}
} // namespace halvek::test

// Hosts save and restore a plug-in's state on their message thread while its audio keeps
// running. Built with ThreadSanitizer, any data race here fails the run.

#include "AudioThread.h"

#include <gtest/gtest.h>

using halvek::CorvaneFinish;

TEST (Concurrency, HostSavesAndRestoresStateWhileAudioRuns)
{
    for (int variant : { 2, -1 })
    {
        CorvaneFinish processor (variant);
        processor.prepareToPlay (48000.0, 256);
        processor.getDisplayFeed().editorShowing = true;
        juce::Random random (3);

        // A library of states to flip between, each with every parameter somewhere else.
        std::vector<juce::MemoryBlock> states;
        for (int i = 0; i < 4; ++i)
        {
            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());
            processor.getStateInformation (states.emplace_back());
        }

        int restores = 0;
        {
            halvek::test::AudioThread audio (processor, 300);
            while (audio.isRunning())
            {
                const auto& state = states[static_cast<size_t> (random.nextInt (static_cast<int> (states.size())))];
                processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                juce::MemoryBlock saved;
                processor.getStateInformation (saved);
                if (++restores % 7 == 0)
                    processor.setCurrentProgram (0);
            }
        }

        EXPECT_GT (restores, 0);
        const auto& last = states.back();
        processor.setStateInformation (last.getData(), static_cast<int> (last.getSize()));
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        EXPECT_EQ (saved, last) << "a restore made while audio ran is kept whole";
    }
}

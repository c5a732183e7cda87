#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// Parameter state and hosted plug-ins need JUCE's message manager on the test thread.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}

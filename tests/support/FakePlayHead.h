#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace halvek::test
{
/** A host transport that reports whatever position the test sets. */
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    juce::Optional<PositionInfo> position;
};
} // namespace halvek::test

#pragma once

#include <clap/events.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::clap
{
/** The host's transport for the block being processed, as the framework's play head gives it to the processor. */
class HostPlayHead : public juce::AudioPlayHead
{
public:
    void setTransport (const clap_event_transport_t* transportIn) noexcept { transport = transportIn; }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    const clap_event_transport_t* transport = nullptr;
};
} // namespace halvek::clap

/*
 * Turns the host's transport event into the framework's position info whenever the processor asks,
 * setting tempo, time signature and timelines only where the event's flags mark them as present.
 */
#include "HostPlayHead.h"

namespace halvek::clap
{
juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    // Without a transport the answer is empty, which differs from a stopped one at position zero.
    if (transport == nullptr)
        return {};

    const auto& t = *transport;
    PositionInfo info;
    info.setIsPlaying ((t.flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((t.flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((t.flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);

    if ((t.flags & CLAP_TRANSPORT_HAS_TEMPO) != 0)
        info.setBpm (t.tempo);

    if ((t.flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0)
        info.setTimeSignature (TimeSignature { t.tsig_num, t.tsig_denom });

    if ((t.flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        // Beat times are fixed point. The cast comes before the division, or half a beat would be
        // cut to 0 instead of giving 0.5.
        info.setPpqPosition (static_cast<double> (t.song_pos_beats) / CLAP_BEATTIME_FACTOR);
        info.setPpqPositionOfLastBarStart (static_cast<double> (t.bar_start) / CLAP_BEATTIME_FACTOR);
        info.setBarCount (t.bar_number);
    }

    if ((t.flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
        info.setTimeInSeconds (static_cast<double> (t.song_pos_seconds) / CLAP_SECTIME_FACTOR);

    return info;
}
} // namespace halvek::clap

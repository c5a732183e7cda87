/*
 * Delays audio by a ring that has exactly one slot per sample of latency, so the slot at the
 * current position holds the oldest sample and is also the next to be overwritten. Remembering and
 * delaying both store the input and advance the position by the block length, which lets them
 * alternate from block to block without a jump.
 */
#include "DryPath.h"

#include <algorithm>
#include <utility>

namespace halvek
{
namespace
{
    /** Meets every sample of the block with the slot of the line it passes, the line read from `position` on. */
    template <typename Meet>
    int alongTheLine (juce::AudioBuffer<float>& line, int position, int channels, int numSamples, Meet&& meet) noexcept
    {
        const auto length = line.getNumSamples();
        // With no latency there are no slots and the modulo below would divide by zero; the audio
        // passes unchanged.
        if (length == 0)
            return 0;

        for (int channel = 0; channel < channels; ++channel)
        {
            auto* slots = line.getWritePointer (channel);
            auto at = position;
            for (int i = 0; i < numSamples; ++i)
            {
                meet (channel, i, slots[at]);
                at = at + 1 == length ? 0 : at + 1;
            }
        }
        // Each channel starts from the same position, so it advances once, here. Length 4,
        // position 3 and 3 samples visit slots 3, 0 and 1 and return 2.
        return static_cast<int> ((position + static_cast<long long> (numSamples)) % length);
    }
} // namespace

void DryPath::prepare (int numChannels, int latencySamples)
{
    line.setSize (numChannels, latencySamples);
    line.clear();
    position = 0;
}

void DryPath::release()
{
    line.setSize (0, 0);
    position = 0;
}

void DryPath::remember (const juce::AudioBuffer<float>& input) noexcept
{
    // A block longer than the line leaves only its last samples there: step over the rest.
    const auto length = line.getNumSamples();
    // With length 4 and 10 samples, 6 are skipped and the last 4 fill the line.
    const auto skipped = std::max (0, input.getNumSamples() - length);
    if (length > 0)
        position = static_cast<int> ((position + static_cast<long long> (skipped)) % length);

    const auto* const* in = input.getArrayOfReadPointers();
    const auto channels = std::min (line.getNumChannels(), input.getNumChannels());
    position = alongTheLine (line, position, channels, input.getNumSamples() - skipped,
                             [in, skipped] (int channel, int i, float& slot) { slot = in[channel][skipped + i]; });
}

void DryPath::delay (juce::AudioBuffer<float>& buffer) noexcept
{
    auto* const* samples = buffer.getArrayOfWritePointers();
    // The swap hands out the old sample as it stores the new one, so blocks longer than the line
    // work too: length 2, cleared, turns 1, 2, 3 into 0, 0, 1.
    position = alongTheLine (line, position, std::min (line.getNumChannels(), buffer.getNumChannels()), buffer.getNumSamples(),
                             [samples] (int channel, int i, float& slot) { std::swap (slot, samples[channel][i]); });
}
} // namespace halvek

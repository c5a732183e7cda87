#include "DryPath.h"

#include <utility>

namespace halvek
{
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
    const auto length = line.getNumSamples();
    const auto channels = std::min (line.getNumChannels(), input.getNumChannels());
    if (length == 0 || channels == 0)
        return;

    for (int channel = 0; channel < channels; ++channel)
    {
        auto* stored = line.getWritePointer (channel);
        const auto* in = input.getReadPointer (channel);
        auto at = position;
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            stored[at] = in[i];
            at = at + 1 == length ? 0 : at + 1;
        }
    }
    position = static_cast<int> ((position + static_cast<long long> (input.getNumSamples())) % length);
}

void DryPath::delay (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto length = line.getNumSamples();
    const auto channels = std::min (line.getNumChannels(), buffer.getNumChannels());
    if (length == 0 || channels == 0)
        return;

    for (int channel = 0; channel < channels; ++channel)
    {
        auto* stored = line.getWritePointer (channel);
        auto* samples = buffer.getWritePointer (channel);
        auto at = position;
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            std::swap (stored[at], samples[i]);
            at = at + 1 == length ? 0 : at + 1;
        }
    }
    position = static_cast<int> ((position + static_cast<long long> (buffer.getNumSamples())) % length);
}
} // namespace halvek

#pragma once

#include "FactoryPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace halvek
{
/** Every parameter of a processor as a host sees it (0 to 1), in the processor's order. */
struct ParameterSnapshot
{
    std::vector<float> values;

    static ParameterSnapshot of (const juce::AudioProcessor& processor);

    /** The current settings with those of a preset in place: a parameter the preset leaves out keeps its value. */
    static ParameterSnapshot withPreset (const juce::AudioProcessor& processor, const std::vector<PresetSetting>& settings);

    /** Sets each parameter that differs, each in a change gesture of its own, so that a host records the change
        as automation too. A snapshot of another processor's parameters changes nothing. */
    void applyTo (juce::AudioProcessor& processor) const;

    bool operator== (const ParameterSnapshot& other) const { return values == other.values; }
    bool operator!= (const ParameterSnapshot& other) const { return values != other.values; }
};
} // namespace halvek

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek
{
/** Every parameter of a variant, in the order the host lists them. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (int variantIndex);
} // namespace halvek

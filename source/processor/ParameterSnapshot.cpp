/*
 * Moves parameter values between a processor and a plain list of 0 to 1 numbers, matched by
 * position alone, so that a preset can be laid over a copy before anything reaches the host.
 */
#include "ParameterSnapshot.h"

namespace halvek
{
ParameterSnapshot ParameterSnapshot::of (const juce::AudioProcessor& processor)
{
    ParameterSnapshot snapshot;
    for (const auto* parameter : processor.getParameters())
        snapshot.values.push_back (parameter->getValue());
    return snapshot;
}

ParameterSnapshot ParameterSnapshot::withPreset (const juce::AudioProcessor& processor,
                                                 const std::vector<PresetSetting>& settings)
{
    auto snapshot = of (processor);
    const auto& parameters = processor.getParameters();

    for (size_t i = 0; i < snapshot.values.size(); ++i)
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameters[(int) i]);
        if (ranged == nullptr)
            continue;

        // Preset values are plain, so they are converted through the parameter's own range. An ID
        // that matches no parameter is ignored, and if one is listed twice the last wins.
        for (const auto& setting : settings)
            if (ranged->paramID == juce::String (setting.parameterId))
                snapshot.values[i] = ranged->convertTo0to1 (setting.value);
    }
    return snapshot;
}

void ParameterSnapshot::applyTo (juce::AudioProcessor& processor) const
{
    const auto& parameters = processor.getParameters();
    // Equal counts keep parameters[i] in range below.
    if ((size_t) parameters.size() != values.size())
        return;

    for (size_t i = 0; i < values.size(); ++i)
    {
        auto* parameter = parameters[(int) i];
        // Skipping equal values spares the host an empty gesture.
        if (parameter->getValue() == values[i])
            continue;

        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (values[i]);
        parameter->endChangeGesture();
    }
}
} // namespace halvek

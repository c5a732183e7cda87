#pragma once

#include <clap/ext/params.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace halvek::host::clap
{
/** One of a CLAP plug-in's parameters as JUCE's hosts see a hosted one: its plain range mapped to 0..1, its
    text the plug-in's own. A value set from any thread waits, lock-free, for the next block or flush to carry
    it to the plug-in. */
class ClapParameter final : public juce::AudioPluginInstance::HostedParameter
{
public:
    ClapParameter (const clap_plugin& plugin, const clap_plugin_params& params, const clap_param_info& info);

    clap_id id() const noexcept { return info.id; }
    void* cookie() const noexcept { return info.cookie; }
    bool isBypass() const noexcept { return (info.flags & CLAP_PARAM_IS_BYPASS) != 0; }

    /** The plain value to send, if one was set since the last call. */
    std::optional<double> takePendingValue() noexcept;

    /** A value the plug-in reports (its editor, a restored state): held and announced, not sent back. */
    void adoptFromPlugin (double plainValue);

    /** Reads the plug-in's current value and, after a rescan of its infos, its name and range. */
    void refreshFromPlugin (bool withInfo);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    bool isAutomatable() const override;
    juce::String getParameterID() const override { return juce::String (info.id); }

private:
    double plainFor (float normalised) const noexcept;
    float normalisedFor (double plain) const noexcept;
    bool isStepped() const noexcept { return (info.flags & CLAP_PARAM_IS_STEPPED) != 0; }

    const clap_plugin& plugin;
    const clap_plugin_params& params;
    clap_param_info info;
    std::atomic<double> plain;
    std::atomic<bool> pending { false };
};
} // namespace halvek::host::clap

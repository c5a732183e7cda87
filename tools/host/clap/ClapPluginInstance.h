#pragma once

#include "ClapEventLists.h"
#include "ClapHostServices.h"
#include "ClapModule.h"
#include "ClapParameter.h"

#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/state.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <unordered_map>

namespace halvek::host::clap
{
class ClapEditor;

/** A CLAP plug-in hosted as a juce::AudioPluginInstance, so everything that plays a VST3 plays it alike. */
class ClapPluginInstance final : public juce::AudioPluginInstance, private ClapHostCallbacks
{
public:
    /** The first plug-in the file's factory makes, initialised; null with the reason in error. */
    static std::unique_ptr<ClapPluginInstance> create (const juce::File& file, juce::String& error);

    ~ClapPluginInstance() override;

    /** False when the plug-in refused the last state it was given, which then changed nothing. */
    bool lastStateAccepted() const noexcept { return stateAccepted; }

    /** The plug-in's GUI extension, or null when it has none for this platform's windows. */
    const clap_plugin_gui* gui() const noexcept;
    const clap_plugin& plugin() const noexcept { return clapPlugin; }

    const juce::String getName() const override;
    void fillInPluginDescription (juce::PluginDescription& description) const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioPluginInstance::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processorLayoutsChanged() override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return gui() != nullptr; }

    // CLAP has no programs of the kind JUCE means: one, unnamed.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioProcessorParameter* getBypassParameter() const override { return bypass; }

private:
    struct Made;
    explicit ClapPluginInstance (Made made);

    /** The plug-in's audio ports of one direction as a JUCE bus: at most one, its channels fixed. */
    static bool addPortAsBus (BusesProperties& buses, const clap_plugin& plugin, bool isInput, juce::String& error);

    /** Sends the values set since the last block; on the message thread while no block runs. */
    void flushParameters();
    void collectPendingValues() noexcept;
    void receiveFromPlugin (const clap_event_header& event);
    void stopProcessing();

    void latencyChanged() override;
    void parametersRescanned (clap_param_rescan_flags flags) override;
    void flushRequested() override { flushParameters(); }
    void restartRequested() override;
    void stateMarkedDirty() override;
    bool guiResizeRequested (uint32_t width, uint32_t height) override;
    bool guiVisibilityRequested (bool visible) override;
    void guiClosed (bool destroyed) override;

    std::shared_ptr<ClapModule> module;
    std::unique_ptr<ClapHostServices> services;
    const clap_plugin& clapPlugin;
    const clap_plugin_params* params = nullptr;
    const clap_plugin_state* state = nullptr;
    const clap_plugin_latency* latency = nullptr;

    std::vector<ClapParameter*> parameters;
    std::unordered_map<clap_id, ClapParameter*> parametersById;
    ClapParameter* bypass = nullptr;

    ClapInputEvents inputEvents;
    ClapOutputEvents outputEvents;
    juce::SpinLock processLock; // a block and a flush never overlap
    bool active = false, processing = false, stateAccepted = true;
    int maxFrames = 0;
    int64_t steadyTime = 0;
    juce::AudioBuffer<float> inputCopy;
    std::vector<float*> inputChannels, outputChannels;

    juce::Component::SafePointer<ClapEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapPluginInstance)
};
} // namespace halvek::host::clap

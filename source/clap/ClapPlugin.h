#pragma once

#include "AudioPortsConfig.h"
#include "EditorWindow.h"
#include "FrameworkLifetime.h"
#include "HostPlayHead.h"
#include "HostThreads.h"
#include "ParameterBridge.h"

#include <clap/ext/audio-ports.h>
#include <clap/ext/latency.h>
#include <clap/ext/state.h>
#include <clap/plugin.h>

namespace halvek
{
class CorvaneFinish;

namespace clap
{
/** One instance of a module as a CLAP plug-in, over the same processor and editor the other formats use. */
class ClapPlugin
{
public:
    ClapPlugin (const clap_host_t& host, const clap_plugin_descriptor_t& descriptor);
    ~ClapPlugin();

    const clap_plugin_t* object() const noexcept { return &plugin; }
    static ClapPlugin& of (const clap_plugin_t* plugin) { return *static_cast<ClapPlugin*> (plugin->plugin_data); }

    bool init();
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    void reset();
    clap_process_status process (const clap_process_t& process);
    void onMainThread();

    uint32_t audioPortCount() const;
    bool audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const;
    uint32_t audioPortsConfigCount() const;
    bool audioPortsConfig (uint32_t index, clap_audio_ports_config_t& config) const;
    bool selectAudioPortsConfig (clap_id id);
    uint32_t latency() const;
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);
    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out);

    ParameterBridge& parameters() { return *bridge; }
    EditorWindow& editor() { return *editorWindow; }
    const HostThreads& threads() const { return *hostThreads; }

private:
    void applyParameterEvents (const clap_input_events_t& in, uint32_t& next, uint32_t upToTime, bool& hostChanged);
    void processRange (float* const* channels, int numChannels, uint32_t start, uint32_t end);
    void askForMainThread();
    void askForParameterFlush();

    FrameworkLifetime framework;
    const clap_host_t& host;
    clap_plugin_t plugin;
    std::unique_ptr<juce::AudioProcessor> processor;
    CorvaneFinish* finish = nullptr;
    juce::AudioParameterBool bypass { juce::ParameterID { "bypass", 1 }, "Bypass", false };
    std::unique_ptr<HostThreads> hostThreads;
    std::unique_ptr<ParameterBridge> bridge;
    std::unique_ptr<EditorWindow> editorWindow;
    HostPlayHead playHead;
    juce::MidiBuffer noMidi;
    bool active = false;
    uint32_t reportedLatency = 0;
};

/** The C table of the calls a host makes into an instance (ClapCallbacks.cpp). */
const clap_plugin_t& pluginCallbacks();

/** The plug-in object the factory hands a host, or null when the processor cannot be made. */
const clap_plugin_t* createPlugin (const clap_host_t* host, const clap_plugin_descriptor_t* descriptor);
} // namespace clap
} // namespace halvek

/*
 * Wraps a JUCE processor as a CLAP plug-in. The host calls init, which builds the processor, the
 * parameter bridge and the editor, then activate, and then process for each block. Host parameter
 * events are applied in process or flushParameters, and the bridge delivers them on the main
 * thread afterwards; changes made in the editor travel the other way, into the host's output
 * events. The active flag ties these together: audio runs only while it is set, and the layout can
 * change only while it is not.
 */
#include "ClapPlugin.h"

#include "CorvaneFinish.h"
#include "SharedStateFormat.h"

#include <clap/ext/params.h>

#include <cstring>
#include <iterator>
#include <limits>


namespace halvek::clap
{
namespace
{
    /** The layouts the processor takes, by their config ids: stereo first, as the plug-in starts. */
    const struct
    {
        // selectAudioPortsConfig searches for this id, while audioPortsConfig goes by position in
        // the table.
        clap_id id;
        const char* name;
        uint32_t channels;
    } layouts[] { { 0, "Stereo", 2 }, { 1, "Mono", 1 } };

    // Far beyond any state of ours; a stream that goes on longer is not one.
    constexpr juce::int64 largestState = 1 << 24;

    // Null when the host lacks the extension, so callers test the result, and then the function
    // pointer inside it, before calling.
    template <typename Extension>
    const Extension* hostExtension (const clap_host_t& host, const char* id)
    {
        return static_cast<const Extension*> (host.get_extension (&host, id));
    }
} // namespace

ClapPlugin::ClapPlugin (const clap_host_t& hostIn, const clap_plugin_descriptor_t& descriptor)
    : host (hostIn), plugin (pluginCallbacks())
{
    // The member began as a copy of the shared table, so these two writes touch this instance
    // only.
    plugin.desc = &descriptor;
    plugin.plugin_data = this;
}

ClapPlugin::~ClapPlugin()
{
    // The editor and the bridge were built on the processor and its parameter state, so they go
    // before it.
    editorWindow.reset();
    bridge.reset();
    processor.reset();
}

bool ClapPlugin::init()
{
    // Made here and not in the constructor, because CLAP forbids calling the host before init.
    hostThreads = std::make_unique<HostThreads> (host);
    processor.reset (createPluginFilter());
    // A second view of the same object, for calls that the JUCE base class lacks; `processor`
    // remains the owner.
    finish = dynamic_cast<CorvaneFinish*> (processor.get());

    if (finish == nullptr)
        return false;

    processor->setPlayHead (&playHead);
    // Bypass is kept beside the processor's own parameters, so the bridge is given both.
    bridge = std::make_unique<ParameterBridge> (finish->getParameterState(), bypass, [this] { askForParameterFlush(); });
    editorWindow = std::make_unique<EditorWindow> (*processor, host);
    noMidi.ensureSize (0);
    return true;
}

bool ClapPlugin::activate (double sampleRate, uint32_t maxFrames)
{
    // Refused while already active as well: a host has to deactivate before it can change the rate
    // or block size.
    if (! threads().onMainThread() || active || ! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    // JUCE counts samples in int, so a limit of 4294967295 frames is brought down to 2147483647.
    const auto blockSize = static_cast<int> (std::min<uint32_t> (maxFrames, std::numeric_limits<int>::max()));
    // prepareToPlay does not itself store the rate and block size in the JUCE base class, so they
    // are set first for code that asks the processor for them.
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    active = true;

    // The oversampler's delay follows the rate: a host that asked before must ask again.
    if (latency() != reportedLatency)
    {
        // Remembered so that activating again with the same delay sends no notice.
        reportedLatency = latency();
        if (const auto* notice = hostExtension<clap_host_latency_t> (host, CLAP_EXT_LATENCY); notice != nullptr && notice->changed != nullptr)
            notice->changed (&host);
    }

    return true;
}

void ClapPlugin::deactivate()
{
    if (! active || ! threads().onMainThread())
        return;

    processor->releaseResources();
    active = false;
}

void ClapPlugin::reset()
{
    // Before activation nothing has been prepared, so the call is ignored.
    if (active)
        processor->reset();
}

// Applies events from `next` on while their time is at most upToTime, and leaves `next` at the
// first later one, so process can walk one list in several calls. This relies on CLAP's rule that
// events are sorted by time. The hostChanged flag is only ever raised here, never cleared.
void ClapPlugin::applyParameterEvents (const clap_input_events_t& in, uint32_t& next, uint32_t upToTime, bool& hostChanged)
{
    const auto count = in.size (&in);

    for (; next < count; ++next)
    {
        const auto* event = in.get (&in, next);

        if (event == nullptr)
            continue;

        if (event->time > upToTime)
            return;

        // The call stands on the left of the || so that it runs for every event; the other way
        // round, the first change would short-circuit the rest.
        hostChanged = bridge->applyHostEvent (*event) || hostChanged;
    }
}

void ClapPlugin::processRange (float* const* channels, int numChannels, uint32_t start, uint32_t end)
{
    if (end <= start)
        return;

    // A view on the host's own channels, offset by start, so the processor works in place without
    // a copy.
    juce::AudioBuffer<float> range (channels, numChannels, static_cast<int> (start), static_cast<int> (end - start));

    // Read anew for each range, so a bypass change takes hold at the next cut and not at the next
    // block.
    if (bypass.get())
        processor->processBlockBypassed (range, noMidi);
    else
        processor->processBlock (range, noMidi);
}

clap_process_status ClapPlugin::process (const clap_process_t& p)
{
    if (! active || p.audio_outputs_count == 0 || p.audio_outputs == nullptr || p.audio_outputs[0].data32 == nullptr)
        return CLAP_PROCESS_ERROR;

    const juce::ScopedNoDenormals noDenormals;
    const auto& output = p.audio_outputs[0];
    const auto* input = p.audio_inputs_count > 0 && p.audio_inputs != nullptr ? &p.audio_inputs[0] : nullptr;
    // Output channels beyond what the processor has are silenced in the loop below.
    const auto numChannels = static_cast<int> (std::min<uint32_t> (output.channel_count,
                                                                   static_cast<uint32_t> (processor->getTotalNumOutputChannels())));
    const auto frames = p.frames_count;

    // Brings the input into the output buffers, where the processor then works. A channel with no
    // input gets silence. When the host passes the same buffer for both there is nothing to do,
    // and memcpy on overlapping memory would be undefined.
    for (uint32_t channel = 0; channel < output.channel_count; ++channel)
    {
        auto* destination = output.data32[channel];
        const auto* source = input != nullptr && input->data32 != nullptr && channel < input->channel_count
                                 && static_cast<int> (channel) < numChannels ? input->data32[channel] : nullptr;

        if (source == nullptr)
            std::memset (destination, 0, frames * sizeof (float));
        else if (source != destination)
            std::memcpy (destination, source, frames * sizeof (float));
    }

    // The transport belongs to the host and is valid only during this call, so it is taken away
    // again after the audio.
    playHead.setTransport (p.transport);

    // Each parameter change takes effect at its own sample: the block is cut there.
    bool hostChanged = false;
    // With 512 frames and events at 0, 100 and 100, the first pass applies the event at 0 and
    // renders 0 to 100; the second applies both events at 100 and renders 100 to 512.
    uint32_t nextEvent = 0;
    uint32_t start = 0;

    if (p.in_events != nullptr)
    {
        const auto count = p.in_events->size (p.in_events);

        while (start < frames)
        {
            applyParameterEvents (*p.in_events, nextEvent, start, hostChanged);
            const auto* upcoming = nextEvent < count ? p.in_events->get (p.in_events, nextEvent) : nullptr;
            // Moves on by at least one sample, so the loop must end, and never past the block: an
            // event at 600 in a block of 512 cuts at 512. With no event left, the rest is rendered
            // in one go.
            const auto end = upcoming != nullptr ? std::min (std::max (upcoming->time, start + 1), frames) : frames;
            processRange (output.data32, numChannels, start, end);
            start = end;
        }

        // Events timed at or past the end, and all events of a block with no frames, are applied
        // here and are first heard in the next block.
        applyParameterEvents (*p.in_events, nextEvent, std::numeric_limits<uint32_t>::max(), hostChanged);
    }
    else
    {
        processRange (output.data32, numChannels, 0, frames);
    }

    playHead.setTransport (nullptr);

    if (p.out_events != nullptr)
        bridge->collectEditorChanges (*p.out_events);

    // This is the audio thread, so delivery is left to onMainThread, which the host is asked to
    // call.
    if (hostChanged)
        askForMainThread();

    return CLAP_PROCESS_CONTINUE;
}

void ClapPlugin::onMainThread()
{
    // The bridge does not exist until init has got far enough to make it.
    if (bridge != nullptr && threads().onMainThread())
        bridge->deliverHostChanges();
}

uint32_t ClapPlugin::audioPortCount() const
{
    return 1;
}

bool ClapPlugin::audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const
{
    if (index != 0)
        return false;

    // Read from the processor, so the answer follows the layout chosen through
    // selectAudioPortsConfig.
    const auto channels = static_cast<uint32_t> (isInput ? processor->getMainBusNumInputChannels()
                                                         : processor->getMainBusNumOutputChannels());
    info = {};
    info.id = 0;
    // The struct was cleared and the copy stops one short of the array's size, so the name always
    // ends in a zero.
    std::strncpy (info.name, isInput ? "Input" : "Output", CLAP_NAME_SIZE - 1);
    info.flags = CLAP_AUDIO_PORT_IS_MAIN;
    info.channel_count = channels;
    info.port_type = channels == 1 ? CLAP_PORT_MONO : CLAP_PORT_STEREO;
    // Input and output ports both have id 0 and name each other as partner, which lets a host use
    // one buffer for both.
    info.in_place_pair = 0;
    return true;
}

uint32_t ClapPlugin::audioPortsConfigCount() const
{
    return static_cast<uint32_t> (std::size (layouts));
}

bool ClapPlugin::audioPortsConfig (uint32_t index, clap_audio_ports_config_t& config) const
{
    if (index >= audioPortsConfigCount())
        return false;

    const auto& layout = layouts[index];
    const auto* type = layout.channels == 1 ? CLAP_PORT_MONO : CLAP_PORT_STEREO;
    config = {};
    config.id = layout.id;
    std::strncpy (config.name, layout.name, CLAP_NAME_SIZE - 1);
    config.input_port_count = 1;
    config.output_port_count = 1;
    config.has_main_input = true;
    config.main_input_channel_count = layout.channels;
    config.main_input_port_type = type;
    config.has_main_output = true;
    config.main_output_channel_count = layout.channels;
    config.main_output_port_type = type;
    return true;
}

bool ClapPlugin::selectAudioPortsConfig (clap_id id)
{
    // The processor was prepared for its current channels, so the layout has to stay put until it
    // is deactivated.
    if (active || ! threads().onMainThread())
        return false;

    for (const auto& layout : layouts)
    {
        if (layout.id != id)
            continue;

        const auto channels = layout.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (channels);
        buses.outputBuses.add (channels);
        return processor->setBusesLayout (buses);
    }

    return false;
}

uint32_t ClapPlugin::latency() const
{
    // A negative figure would wrap when made unsigned, -1 becoming 4294967295.
    return static_cast<uint32_t> (std::max (0, processor->getLatencySamples()));
}

bool ClapPlugin::saveState (const clap_ostream_t& stream)
{
    if (! threads().onMainThread())
        return false;

    // What the host set last, even if its notice has not come round yet.
    bridge->deliverHostChanges();

    juce::MemoryBlock own;
    processor->getStateInformation (own);
    // Bypass is not part of the processor's own state, so it is joined on here and split off again
    // in loadState.
    const auto bytes = SharedStateFormat::join (own, bypass.get());

    // A stream may take less than it is offered: if it accepts 4096 of 10000 bytes, the next call
    // offers the remaining 5904.
    for (size_t written = 0; written < bytes.getSize();)
    {
        const auto count = stream.write (&stream, static_cast<const char*> (bytes.getData()) + written, bytes.getSize() - written);

        // Zero counts as failure too, since otherwise a stream that accepts nothing would keep
        // this loop going for ever.
        if (count <= 0)
            return false;

        written += static_cast<size_t> (count);
    }

    return true;
}

bool ClapPlugin::loadState (const clap_istream_t& stream)
{
    if (! threads().onMainThread())
        return false;

    juce::MemoryOutputStream bytes;
    char chunk[4096];

    for (;;)
    {
        const auto count = stream.read (&stream, chunk, sizeof (chunk));

        // Tested before the chunk is stored, so no more than 16777216 bytes are ever gathered. A
        // negative count is a read error; zero, below, is the end of the stream.
        if (count < 0 || static_cast<juce::int64> (bytes.getDataSize()) + count > largestState)
            return false;

        if (count == 0)
            break;

        bytes.write (chunk, static_cast<size_t> (count));
    }

    // No parameter has been touched yet, so a stream that breaks off or cannot be split leaves the
    // current settings alone.
    const auto parts = SharedStateFormat::split (bytes.getMemoryBlock());

    if (! parts.has_value())
        return false;

    // Values still waiting from the host go in before the restore; delivered later, they could
    // overwrite what was loaded.
    bridge->deliverHostChanges();

    {
        // Stays in force over both the restore and the bypass change, and ends before the host is
        // told to rescan.
        const ParameterBridge::NotFromEditor restoring (*bridge);

        if (! finish->restoreState (parts->processorState.getData(), static_cast<int> (parts->processorState.getSize())))
            return false;

        // A state that carries no bypass value leaves bypass as it is.
        if (parts->bypassed.has_value())
            bypass.setValueNotifyingHost (*parts->bypassed ? 1.0f : 0.0f);
    }

    if (const auto* params = hostExtension<clap_host_params_t> (host, CLAP_EXT_PARAMS); params != nullptr && params->rescan != nullptr)
        params->rescan (&host, CLAP_PARAM_RESCAN_VALUES);

    return true;
}

void ClapPlugin::flushParameters (const clap_input_events_t* in, const clap_output_events_t* out)
{
    bool hostChanged = false;

    if (in != nullptr)
    {
        uint32_t next = 0;
        // There is no audio to cut here, so every event is applied at once, whatever its time.
        applyParameterEvents (*in, next, std::numeric_limits<uint32_t>::max(), hostChanged);
    }

    if (out != nullptr)
        bridge->collectEditorChanges (*out);

    if (! hostChanged)
        return;

    // An inactive plug-in is flushed on the main thread, where delivery can happen at once;
    // otherwise it waits for onMainThread.
    if (! active && threads().onMainThread())
        bridge->deliverHostChanges();
    else
        askForMainThread();
}

void ClapPlugin::askForMainThread()
{
    // CLAP allows this call from any thread, so process can use it. The host answers with a call
    // to onMainThread.
    host.request_callback (&host);
}

void ClapPlugin::askForParameterFlush()
{
    // Lets editor changes reach the host while no audio runs: the host answers with a call to
    // flushParameters, which collects them.
    if (const auto* params = hostExtension<clap_host_params_t> (host, CLAP_EXT_PARAMS); params != nullptr && params->request_flush != nullptr)
        params->request_flush (&host);
}

const clap_plugin_t* createPlugin (const clap_host_t* host, const clap_plugin_descriptor_t* descriptor)
{
    if (host == nullptr || descriptor == nullptr)
        return nullptr;

    try
    {
        // Nothing here keeps the instance: it lives until the host calls destroy in its table.
        return (new ClapPlugin (*host, *descriptor))->object();
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace halvek::clap

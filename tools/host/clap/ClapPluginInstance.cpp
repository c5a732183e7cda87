/*
 * Runs a CLAP plug-in as a JUCE AudioPluginInstance. create() opens the module, initialises the
 * plug-in and reads its ports before construction, because the base class needs its buses then.
 * prepareToPlay() activates the plug-in and the next processBlock() starts processing. Values set
 * by the host wait in the parameters until collectPendingValues() turns them into events for a
 * block or a flush; the plug-in's own changes come back through receiveFromPlugin().
 * processBlock(), flushParameters() and stopProcessing() share processLock and an
 * AudioThreadScope, so their calls into the plug-in don't overlap.
 */
#include "ClapPluginInstance.h"

#include "ClapEditor.h"
#include "ClapParentWindow.h"
#include "ClapStateStreams.h"

#include "AudioPortsConfig.h"

#include <clap/ext/audio-ports.h>

#include <optional>

namespace halvek::host::clap
{
namespace
{
    // Null when the plug-in lacks the extension. The cast is unchecked, so `id` must be the one
    // that belongs to `Extension`.
    template <typename Extension>
    const Extension* extensionOf (const clap_plugin& plugin, const char* id)
    {
        return static_cast<const Extension*> (plugin.get_extension (&plugin, id));
    }

    juce::String categoryOf (const clap_plugin_descriptor& descriptor)
    {
        // The list ends with a null pointer, and the first feature that matches decides: a plug-in
        // naming audio effect before instrument is "Fx".
        for (auto* feature = descriptor.features; feature != nullptr && *feature != nullptr; ++feature)
        {
            if (juce::String (*feature) == CLAP_PLUGIN_FEATURE_INSTRUMENT)
                return "Instrument";
            if (juce::String (*feature) == CLAP_PLUGIN_FEATURE_AUDIO_EFFECT)
                return "Fx";
        }
        return {};
    }

    /** The plug-in's port layout with these main channels, in and out, if it offers one. */
    std::optional<clap_id> portLayoutWith (const clap_plugin& plugin, int inputs, int outputs)
    {
        // Without the extension the loop doesn't run. A layout lacking a main input or output is
        // skipped, so a request for 0 in and 2 out cannot match a layout that has no main input.
        const auto* layouts = extensionOf<clap_plugin_audio_ports_config_t> (plugin, CLAP_EXT_AUDIO_PORTS_CONFIG);
        for (uint32_t i = 0; layouts != nullptr && i < layouts->count (&plugin); ++i)
            if (clap_audio_ports_config_t layout {}; layouts->get (&plugin, i, &layout) && layout.has_main_input
                && layout.has_main_output && static_cast<int> (layout.main_input_channel_count) == inputs
                && static_cast<int> (layout.main_output_channel_count) == outputs)
                return layout.id;
        return std::nullopt;
    }
} // namespace

// Adds the plug-in's port for one direction to `buses`. No port at all is fine and adds no bus, as
// with an instrument that has no audio input; false comes with the reason in `error`.
bool ClapPluginInstance::addPortAsBus (BusesProperties& buses, const clap_plugin& plugin, bool isInput, juce::String& error)
{
    const auto* ports = extensionOf<clap_plugin_audio_ports> (plugin, CLAP_EXT_AUDIO_PORTS);
    const auto count = ports != nullptr ? ports->count (&plugin, isInput) : 0u;
    if (count == 0)
        return true;

    clap_audio_port_info info {};
    // A second port, such as a side chain, is refused here, because processBlock() passes one port
    // in each direction.
    if (count > 1 || ! ports->get (&plugin, 0, isInput, &info) || info.channel_count == 0)
    {
        error = juce::String ("the plug-in's ") + (isInput ? "inputs" : "outputs") + " are not one bus this host can play";
        return false;
    }

    const auto channels = static_cast<int> (info.channel_count);
    // One channel becomes mono, two become stereo, and a count such as 6 becomes six discrete
    // channels with no speaker positions assumed.
    buses.addBus (isInput, juce::String::fromUTF8 (info.name),
                  channels == 1 ? juce::AudioChannelSet::mono()
                                : channels == 2 ? juce::AudioChannelSet::stereo()
                                                : juce::AudioChannelSet::discreteChannels (channels));
    return true;
}

// What create() gathers before the instance exists. The plug-in is a raw pointer, so each failure
// after it is made has to destroy it by hand, while `services`, its host, is still alive.
struct ClapPluginInstance::Made
{
    std::shared_ptr<ClapModule> module;
    std::unique_ptr<ClapHostServices> services;
    const clap_plugin* plugin = nullptr;
    BusesProperties buses;
};

std::unique_ptr<ClapPluginInstance> ClapPluginInstance::create (const juce::File& file, juce::String& error)
{
    Made made;
    made.module = ClapModule::open (file, error);
    if (made.module == nullptr)
        return nullptr;

    const auto descriptors = made.module->descriptors();
    if (descriptors.isEmpty())
    {
        error = "no CLAP plug-in in " + file.getFullPathName();
        return nullptr;
    }

    // The services come first because the factory needs their clap_host. They live on the heap, so
    // the address the plug-in holds stays the same when `made` is moved.
    made.services = std::make_unique<ClapHostServices>();
    // Of several plug-ins in a file, the first one the module lists is used.
    made.plugin = made.module->create (made.services->host(), descriptors.getFirst()->id);
    if (made.plugin == nullptr)
    {
        error = "the factory in " + file.getFullPathName() + " made no plug-in";
        return nullptr;
    }
    if (! made.plugin->init (made.plugin))
    {
        // A plug-in whose init fails still has to be destroyed.
        made.plugin->destroy (made.plugin);
        error = "the plug-in in " + file.getFullPathName() + " refused to initialise";
        return nullptr;
    }
    if (! addPortAsBus (made.buses, *made.plugin, true, error) || ! addPortAsBus (made.buses, *made.plugin, false, error))
    {
        made.plugin->destroy (made.plugin);
        return nullptr;
    }

    return std::unique_ptr<ClapPluginInstance> (new ClapPluginInstance (std::move (made)));
}

// Takes over what create() made. inputEvents gets a slot for every parameter the plug-in counts,
// hidden ones included; that is enough, since one collection adds at most one value for each
// parameter kept here.
ClapPluginInstance::ClapPluginInstance (Made made)
    : AudioPluginInstance (made.buses),
      module (std::move (made.module)),
      services (std::move (made.services)),
      clapPlugin (*made.plugin),
      params (extensionOf<clap_plugin_params> (clapPlugin, CLAP_EXT_PARAMS)),
      state (extensionOf<clap_plugin_state> (clapPlugin, CLAP_EXT_STATE)),
      latency (extensionOf<clap_plugin_latency> (clapPlugin, CLAP_EXT_LATENCY)),
      inputEvents (params != nullptr ? params->count (&clapPlugin) : 0),
      outputEvents ([this] (const clap_event_header& event) { receiveFromPlugin (event); })
{
    // From here on the plug-in's requests reach this object.
    services->attach (clapPlugin, *this);

    const auto count = params != nullptr ? params->count (&clapPlugin) : 0u;
    for (uint32_t i = 0; i < count; ++i)
    {
        clap_param_info info {};
        // A hidden parameter gets no ClapParameter, so events the plug-in sends for it find no
        // match in receiveFromPlugin().
        if (! params->get_info (&clapPlugin, i, &info) || (info.flags & CLAP_PARAM_IS_HIDDEN) != 0)
            continue;

        auto parameter = std::make_unique<ClapParameter> (clapPlugin, *params, info);
        // The raw pointers are noted before ownership moves to the base class in
        // addHostedParameter().
        parameters.push_back (parameter.get());
        parametersById[info.id] = parameter.get();
        if (parameter->isBypass())
            bypass = parameter.get();
        addHostedParameter (std::move (parameter));
    }
}

ClapPluginInstance::~ClapPluginInstance()
{
    // The order matters: the plug-in must be inactive before it is destroyed, and detach() has to
    // end timers, descriptors and queued requests while the plug-in still exists.
    releaseResources();
    services->detach();
    clapPlugin.destroy (&clapPlugin);
}

const clap_plugin_gui* ClapPluginInstance::gui() const noexcept
{
    const auto* extension = extensionOf<clap_plugin_gui> (clapPlugin, CLAP_EXT_GUI);
    // false asks for an embedded GUI, not a floating one. A plug-in that cannot embed in this
    // platform's window system counts as having no GUI.
    return extension != nullptr && extension->is_api_supported (&clapPlugin, ClapParentWindow::api(), false) ? extension : nullptr;
}

const juce::String ClapPluginInstance::getName() const
{
    return juce::String::fromUTF8 (clapPlugin.desc->name);
}

void ClapPluginInstance::fillInPluginDescription (juce::PluginDescription& description) const
{
    const auto& descriptor = *clapPlugin.desc;
    description.name = description.descriptiveName = getName();
    description.pluginFormatName = "CLAP";
    description.category = categoryOf (descriptor);
    // Vendor and version may be null and then become empty text.
    description.manufacturerName = juce::String::fromUTF8 (descriptor.vendor != nullptr ? descriptor.vendor : "");
    description.version = juce::String::fromUTF8 (descriptor.version != nullptr ? descriptor.version : "");
    description.fileOrIdentifier = module->file().getFullPathName();
    description.lastFileModTime = module->file().getLastModificationTime();
    // Derived from the CLAP id alone, so the number stays the same when the file is moved or
    // renamed.
    description.uniqueId = description.deprecatedUid = juce::String (descriptor.id).hashCode();
    description.isInstrument = description.category == "Instrument";
    description.numInputChannels = getTotalNumInputChannels();
    description.numOutputChannels = getTotalNumOutputChannels();
    description.hasSharedContainer = false;
}

void ClapPluginInstance::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A plug-in must be inactive before it is activated with new settings, so a repeated prepare
    // first undoes the last one.
    releaseResources();

    // At least 1, because processBlock() steps through its buffer by maxFrames and would not
    // advance with 0.
    maxFrames = juce::jmax (1, maximumExpectedSamplesPerBlock);
    inputCopy.setSize (juce::jmax (1, getTotalNumInputChannels()), maxFrames);
    // Sized here so that processBlock() has no need to allocate; these sizes also tell it how many
    // channels to pass.
    inputChannels.assign (static_cast<size_t> (getTotalNumInputChannels()), nullptr);
    outputChannels.assign (static_cast<size_t> (getTotalNumOutputChannels()), nullptr);
    steadyTime = 0;

    // The minimum is 1 frame because the last piece of a divided block can be that short. If
    // activation fails, `active` stays false and processBlock() gives silence.
    active = clapPlugin.activate (&clapPlugin, sampleRate, 1, static_cast<uint32_t> (maxFrames));
    if (active && latency != nullptr)
        setLatencySamples (static_cast<int> (latency->get (&clapPlugin)));
}

void ClapPluginInstance::releaseResources()
{
    if (! active)
        return;

    // CLAP requires processing to stop before the plug-in is deactivated.
    stopProcessing();
    clapPlugin.deactivate (&clapPlugin);
    active = false;
}

void ClapPluginInstance::stopProcessing()
{
    const juce::SpinLock::ScopedLockType lock (processLock);
    const ClapHostServices::AudioThreadScope audioThread (*services); // inside the lock: one audio thread at a time
    // Skipped when no block has run since activation, or when the plug-in refused to start.
    if (processing)
        clapPlugin.stop_processing (&clapPlugin);
    processing = false;
}

bool ClapPluginInstance::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A CLAP plug-in's ports have the channels they have, unless it offers other layouts to choose from.
    if (portLayoutWith (clapPlugin, layouts.getMainInputChannels(), layouts.getMainOutputChannels()))
        return true;

    for (const auto isInput : { true, false })
    {
        // With no matching layout on offer, only the default channel set of the first bus in each
        // direction passes; a direction without a bus has to stay empty.
        const auto* bus = getBus (isInput, 0);
        if (layouts.getChannelSet (isInput, 0) != (bus != nullptr ? bus->getDefaultLayout() : juce::AudioChannelSet()))
            return false;
    }
    return true;
}

void ClapPluginInstance::processorLayoutsChanged()
{
    // A layout the plug-in doesn't list needs no selection, as it can only be the default one.
    const auto layout = portLayoutWith (clapPlugin, getMainBusNumInputChannels(), getMainBusNumOutputChannels());
    if (! layout.has_value())
        return;

    // The plug-in takes a layout only while inactive; the next prepare activates it again.
    releaseResources();
    // The extension cannot be null here: portLayoutWith() has just found the layout through it.
    extensionOf<clap_plugin_audio_ports_config_t> (clapPlugin, CLAP_EXT_AUDIO_PORTS_CONFIG)->select (&clapPlugin, *layout);
}

void ClapPluginInstance::collectPendingValues() noexcept
{
    // Empties the list of the previous block or flush, then takes the pending values. Callers hold
    // processLock, since the list is shared between them.
    inputEvents.clear();
    for (auto* parameter : parameters)
        if (const auto value = parameter->takePendingValue())
            inputEvents.addParameterValue (parameter->id(), parameter->cookie(), *value);
}

void ClapPluginInstance::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::SpinLock::ScopedLockType lock (processLock);
    const ClapHostServices::AudioThreadScope audioThread (*services);

    // Started here and not in prepareToPlay(), because start_processing belongs to the audio
    // thread. After a refusal the block is silent and the next one tries again.
    if (active && ! processing)
        processing = clapPlugin.start_processing (&clapPlugin);
    if (! processing)
    {
        buffer.clear();
        return;
    }

    const auto inputs = static_cast<int> (inputChannels.size()), outputs = static_cast<int> (outputChannels.size());
    // A buffer longer than the activated maximum is cut up: 1200 samples with maxFrames 512 run as
    // 512, 512 and 176.
    for (int start = 0; start < buffer.getNumSamples(); start += maxFrames)
    {
        const auto frames = juce::jmin (maxFrames, buffer.getNumSamples() - start);

        // The plug-in reads its input apart from where it writes, whatever it assumes about sharing.
        for (int c = 0; c < inputs; ++c)
        {
            inputCopy.copyFrom (c, 0, buffer, c, start, frames);
            inputChannels[static_cast<size_t> (c)] = inputCopy.getWritePointer (c);
        }
        for (int c = 0; c < outputs; ++c)
            outputChannels[static_cast<size_t> (c)] = buffer.getWritePointer (c, start);

        // The null is the 64-bit sample pointer: the plug-in gets 32-bit audio only. The two zeros
        // report no latency and no channels known to be constant.
        const clap_audio_buffer in { inputChannels.data(), nullptr, static_cast<uint32_t> (inputs), 0, 0 };
        clap_audio_buffer out { outputChannels.data(), nullptr, static_cast<uint32_t> (outputs), 0, 0 };

        // Collected again for each piece, so a value set while an earlier piece was running goes
        // out with the next. The events carry time 0 and apply from the first frame of the piece.
        collectPendingValues();
        clap_process process {};
        process.steady_time = steadyTime;
        process.frames_count = static_cast<uint32_t> (frames);
        process.audio_inputs = &in;
        process.audio_outputs = &out;
        // Without channels the port count is 0, which matches a plug-in that declared no port in
        // that direction.
        process.audio_inputs_count = inputs > 0 ? 1 : 0;
        process.audio_outputs_count = outputs > 0 ? 1 : 0;
        process.in_events = inputEvents.list();
        process.out_events = outputEvents.list();

        // After an error the output can't be relied on, so this piece is silenced; the rest of the
        // buffer is still processed.
        if (clapPlugin.process (&clapPlugin, &process) == CLAP_PROCESS_ERROR)
            for (int c = 0; c < outputs; ++c)
                buffer.clear (c, start, frames);
        // Counts frames across blocks, failed pieces included, and restarts at 0 in
        // prepareToPlay().
        steadyTime += frames;
    }
}

// Exchanges parameter changes with the plug-in outside a block: pending values go in, and the
// plug-in's own changes arrive through receiveFromPlugin() before this returns. The lock keeps it
// from overlapping a block, and the scope lets the calling thread pass as the audio thread.
void ClapPluginInstance::flushParameters()
{
    if (params == nullptr)
        return;

    const juce::SpinLock::ScopedLockType lock (processLock);
    const ClapHostServices::AudioThreadScope audioThread (*services);
    collectPendingValues();
    params->flush (&clapPlugin, inputEvents.list(), outputEvents.list());
}

// Runs inside the plug-in's process or flush call, on the thread that made it and with processLock
// held, so it must not take that lock again.
void ClapPluginInstance::receiveFromPlugin (const clap_event_header& event)
{
    // Type numbers have their meaning within one event space, so events from other spaces are
    // ignored before the type is looked at.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return;

    const auto find = [this] (clap_id id) -> ClapParameter* {
        const auto found = parametersById.find (id);
        return found != parametersById.end() ? found->second : nullptr;
    };

    if (event.type == CLAP_EVENT_PARAM_VALUE)
    {
        // The header is the first member of a CLAP event, so the cast is valid once space and type
        // are known.
        const auto& change = reinterpret_cast<const clap_event_param_value&> (event);
        if (auto* parameter = find (change.param_id))
            parameter->adoptFromPlugin (change.value);
    }
    else if (event.type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event.type == CLAP_EVENT_PARAM_GESTURE_END)
    {
        // Gestures are passed on so that the host can tell where a drag in the plug-in's editor
        // begins and ends.
        if (auto* parameter = find (reinterpret_cast<const clap_event_param_gesture&> (event).param_id))
        {
            if (event.type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
                parameter->beginChangeGesture();
            else
                parameter->endChangeGesture();
        }
    }
}

void ClapPluginInstance::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
    // Values still waiting must reach the plug-in first, or the saved state would lack them.
    flushParameters();
    // A failed save leaves the block empty, not half written. Without the state extension it is
    // empty too.
    if (state != nullptr && ! saveClapState (clapPlugin, *state, destData))
        destData.reset();
}

void ClapPluginInstance::setStateInformation (const void* data, int sizeInBytes)
{
    // Values set before the state go first, so the state wins.
    flushParameters();
    // Empty data or a missing state extension counts as refused, and the plug-in is not asked to
    // load.
    stateAccepted = state != nullptr && sizeInBytes > 0
                 && loadClapState (clapPlugin, *state, data, static_cast<size_t> (sizeInBytes));

    // What the plug-in holds now, accepted or not.
    for (auto* parameter : parameters)
        parameter->refreshFromPlugin (false);
}

juce::AudioProcessorEditor* ClapPluginInstance::createEditor()
{
    const auto* extension = gui();
    // One editor at a time: a second request gets null while the first is open.
    if (extension == nullptr || editor != nullptr)
        return nullptr;

    // Values set since the last block reach the plug-in before its editor shows them.
    flushParameters();

    auto made = ClapEditor::create (*this, *extension);
    // The caller owns the editor; this pointer is kept to pass on the plug-in's resize, visibility
    // and close requests.
    editor = made.get();
    return made.release();
}

void ClapPluginInstance::latencyChanged()
{
    if (latency != nullptr)
        setLatencySamples (static_cast<int> (latency->get (&clapPlugin)));
}

void ClapPluginInstance::parametersRescanned (clap_param_rescan_flags flags)
{
    // Names and ranges are read again just for the INFO and ALL flags; other rescans refresh the
    // values alone.
    const auto withInfo = (flags & (CLAP_PARAM_RESCAN_INFO | CLAP_PARAM_RESCAN_ALL)) != 0;
    for (auto* parameter : parameters)
        parameter->refreshFromPlugin (withInfo);
    updateHostDisplay (ChangeDetails().withParameterInfoChanged (withInfo));
}

void ClapPluginInstance::restartRequested()
{
    // An inactive plug-in needs no restart, as the next prepareToPlay() activates it anyway.
    if (! active)
        return;

    // Preparing again with the same rate and block size deactivates and reactivates the plug-in,
    // which also reads its latency anew.
    const auto rate = getSampleRate();
    prepareToPlay (rate, maxFrames);
}

void ClapPluginInstance::stateMarkedDirty()
{
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

bool ClapPluginInstance::guiResizeRequested (uint32_t width, uint32_t height)
{
    // Without an editor the answer is false, which tells the plug-in its window was not resized.
    return editor != nullptr && editor->resizeForPlugin (width, height);
}

bool ClapPluginInstance::guiVisibilityRequested (bool visible)
{
    if (editor == nullptr)
        return false;
    editor->setVisible (visible);
    return true;
}

void ClapPluginInstance::guiClosed (bool destroyed)
{
    if (editor != nullptr)
        editor->pluginClosedItsWindow (destroyed);
}
} // namespace halvek::host::clap

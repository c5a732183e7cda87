/*
 * Ties the host's processor interface to the parameters, the audio frame and the saved state.
 * Parameter values reach the audio side through atomics bound once at construction, so a restored
 * state or a moved control is seen without further wiring. Preparing sets up the frame first and
 * hands its latency to both the dry path and the host, keeping bypassed audio in line. Saved
 * states pass through one reader, which repairs them before they are applied or previewed.
 */
#include "CorvaneFinish.h"

#include "NumberText.h"
#include "ParameterLayout.h"
#include "SectionTable.h"
#include "StateBlock.h"
#include "TamselEditor.h"
#include "Variant.h"

namespace halvek
{
namespace
{
    const juce::Identifier parameterChildType { "PARAM" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };
} // namespace

juce::AudioProcessor::BusesProperties CorvaneFinish::stereoInOut()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

// The order of the members matters. The variant is validated before anything is built from it, the
// parameters must exist before bindLiveValues looks them up, and the frame takes the bound
// controls.
CorvaneFinish::CorvaneFinish (int variant)
    : juce::AudioProcessor (stereoInOut()),
      variantIndex (Variant::validated (variant)),
      parameterState (*this, nullptr, Variant::stateType (variant), createParameterLayout (variant)),
      liveControls (bindLiveValues()),
      frame (liveControls, Variant::isFullFinisher (variant))
{
}

CorvaneFinish::~CorvaneFinish() = default;

// Collects pointers to the parameters' atomics, which stay valid as long as parameterState does. A
// single section binds only its own amount and switch and leaves the other entries as LiveControls
// sets them up.
LiveControls CorvaneFinish::bindLiveValues() const
{
    LiveControls live;
    const auto bind = [this] (const char* id) -> const std::atomic<float>* { return parameterState.getRawParameterValue (id); };

    if (Variant::isFullFinisher (variantIndex))
    {
        for (size_t slot = 0; slot < chainSlots.size(); ++slot)
            live.amountValues[slot] = bind (chainSlots[slot].parameterId);

        // Switches are stored one place lower than amounts: a section with chainSlot 3 has its
        // amount at index 3 and its switch at index 2. A section's chainSlot must therefore be at
        // least 1, or the index would wrap around.
        for (const auto& section : sectionTable)
            live.enabledValues[static_cast<size_t> (section.chainSlot - 1)] = bind (section.enabledId);

        live.limiterEnabled = bind (limiterEnabledId);
        live.limiterThreshold = bind (limiterThresholdId);
        live.limiterRelease = bind (limiterReleaseId);
        return live;
    }

    // Past the branch above, the variant index doubles as the section's index in the table.
    const auto& section = sectionTable[static_cast<size_t> (variantIndex)];
    live.amountValues[static_cast<size_t> (section.chainSlot)] = bind (section.amountId);
    live.enabledValues[static_cast<size_t> (section.chainSlot - 1)] = bind (section.enabledId);
    return live;
}

const juce::String CorvaneFinish::getName() const
{
    return Variant::pluginName (variantIndex);
}

void CorvaneFinish::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    try
    {
        // The latency is known only once the frame is prepared, so the dry path follows and gets
        // the same figure that is reported to the host.
        const auto latency = frame.prepare (sampleRate, maximumExpectedSamplesPerBlock, getTotalNumOutputChannels());
        dryPath.prepare (getTotalNumOutputChannels(), latency);
        setLatencySamples (latency);
    }
    catch (const std::exception&)
    {
        // Out of memory for an absurd block size: pass audio through rather than take the host down.
        frame.release();
        dryPath.release();
        setLatencySamples (0);
    }
}

void CorvaneFinish::releaseResources()
{
    frame.release();
    dryPath.release();
}

void CorvaneFinish::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The input is handed over before the frame processes the same buffer, since afterwards the
    // dry signal would no longer be in it.
    dryPath.remember (buffer);
    frame.process (buffer, getPlayHead());
}

void CorvaneFinish::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    dryPath.delay (buffer);
}

juce::AudioProcessorEditor* CorvaneFinish::createEditor()
{
    // The caller takes ownership of the editor. It is given references and pointers into this
    // processor, so it must be destroyed first.
    return new TamselEditor (*this, parameterState, &getGainReduction(), &getDisplayFeed(), variantIndex);
}

// The single program stands for the defaults, so choosing index 0 resets the parameters. Those
// already at their default are left alone, which spares the host needless change notices.
void CorvaneFinish::setCurrentProgram (int index)
{
    if (index != 0)
        return;

    for (auto* parameter : getParameters())
    {
        const auto defaultValue = parameter->getDefaultValue();
        const auto value = parameter->getValue();

        if (value != defaultValue || std::isnan (value))
            parameter->setValueNotifyingHost (defaultValue);
    }
}

const juce::String CorvaneFinish::getProgramName (int index)
{
    return index == 0 ? "Default" : juce::String();
}

void CorvaneFinish::getStateInformation (juce::MemoryBlock& destination)
{
    StateBlock::write (parameterState.copyState(), destination);
}

void CorvaneFinish::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes);
}

// The state is read and completed in full before replaceState is called, so a refusal has touched
// nothing.
bool CorvaneFinish::restoreState (const void* data, int sizeInBytes)
{
    auto newState = readState (data, sizeInBytes);
    if (! newState.has_value())
        return false;

    parameterState.replaceState (*newState);
    return true;
}

std::optional<ParameterSnapshot> CorvaneFinish::settingsInState (const void* data, int sizeInBytes) const
{
    const auto newState = readState (data, sizeInBytes);
    if (! newState.has_value())
        return std::nullopt;

    // As the framework binds each parameter to a new tree: the child's value, clamped and snapped into its range.
    auto settings = ParameterSnapshot::of (*this);
    const auto& parameters = getParameters();
    // The snapshot's values and the processor's parameters share their index. Values are converted
    // to the 0 to 1 scale, while the tree holds them in the parameter's own units. A parameter
    // that is not ranged keeps its current value from the snapshot.
    for (size_t i = 0; i < settings.values.size(); ++i)
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameters[(int) i]))
            if (const auto child = newState->getChildWithProperty (idProperty, ranged->paramID); child.isValid())
                settings.values[i] = ranged->convertTo0to1 (static_cast<float> (child[valueProperty]));
    return settings;
}

std::optional<juce::ValueTree> CorvaneFinish::readState (const void* data, int sizeInBytes) const
{
    const auto xml = StateBlock::read (data, sizeInBytes);

    // The root tag must be this variant's state type, case aside.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameterState.state.getType().toString()))
        return std::nullopt;

    auto newState = juce::ValueTree::fromXml (*xml);
    completeParameterChildren (newState);
    return newState;
}

void CorvaneFinish::completeParameterChildren (juce::ValueTree& newState) const
{
    // Left to the framework, a parameter without a child would fall back to its default, and one
    // whose value is not a number would take it on; both keep their current value instead. The
    // framework reads every child that carries a parameter's ID, whatever its type, and overflows
    // on a long exponent, so that is cut before it reads one.
    for (const auto* parameter : getParameters())
    {
        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);

        if (withId == nullptr)
            continue;

        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
        // Saved trees hold plain values, not normalised ones: on a linear range of 0 to 10, a
        // normalised 0.5 has to be stored as 5.
        const juce::var current = ranged != nullptr ? ranged->convertFrom0to1 (ranged->getValue()) : parameter->getValue();
        bool present = false;

        // The loop does not stop at the first match, so duplicates with the same ID are repaired
        // too. Each child is a handle to shared data, so setting its property changes newState
        // itself.
        for (auto child : newState)
        {
            if (child[idProperty].toString() != withId->paramID)
                continue;

            present = true;
            auto saved = child[valueProperty];
            if (saved.isString())
                saved = withBoundedExponents (saved.toString());
            // The test is made after the cast to float, so it also catches a number that is finite
            // as a double but too large for a float.
            child.setProperty (valueProperty, std::isfinite (static_cast<float> (saved)) ? saved : current, nullptr);
        }

        if (! present)
            newState.appendChild (juce::ValueTree (parameterChildType, { { idProperty, withId->paramID },
                                                                         { valueProperty, current } }),
                                  nullptr);
    }
}

// Input and output must match, so mono to stereo is refused, and so is a layout with the main
// buses disabled.
bool CorvaneFinish::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto input = layout.getMainInputChannelSet();
    const auto output = layout.getMainOutputChannelSet();

    return input == output
           && (output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo());
}
} // namespace halvek

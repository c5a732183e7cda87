/*
 * Converts a saved state between the plug-in's own bytes and the XML that JUCE's VST3 hosting
 * wraps around them, then hands the plug-in the form its format expects. The form is detected from
 * the data, so a state saved under one format can be restored under the other. Acceptance is asked
 * of a CLAP instance only.
 */
#include "SavedState.h"

#include "clap/ClapPluginInstance.h"

namespace halvek::host
{
namespace
{
    // How JUCE's VST3 hosting keeps a plug-in's state: its component's and its controller's bytes, in base64.
    constexpr const char* vst3StateTag = "VST3PluginState";
    constexpr const char* vst3ComponentTag = "IComponent";

    std::unique_ptr<juce::XmlElement> vst3HostState (const juce::MemoryBlock& saved)
    {
        // Data without JUCE's binary XML header gives null here, so raw plug-in bytes count as not
        // wrapped.
        auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
        return xml != nullptr && xml->hasTagName (vst3StateTag) ? std::move (xml) : nullptr;
    }

    juce::MemoryBlock asVst3HostState (const juce::MemoryBlock& saved)
    {
        // Data already wrapped is returned as it is, since a second wrapping would hide the
        // plug-in's bytes one level too deep.
        if (saved.isEmpty() || vst3HostState (saved) != nullptr)
            return saved;

        juce::XmlElement xml (vst3StateTag);
        // JUCE puts the byte count and a dot before the encoded text, so it has to be read back
        // with fromBase64Encoding.
        xml.createNewChildElement (vst3ComponentTag)->addTextElement (saved.toBase64Encoding());
        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (xml, wrapped);
        return wrapped;
    }
} // namespace

juce::MemoryBlock pluginOwnState (const juce::MemoryBlock& saved)
{
    const auto xml = vst3HostState (saved);
    if (xml == nullptr)
        return saved;

    // Stays empty when the wrapper has no component entry.
    juce::MemoryBlock bytes;
    if (const auto* component = xml->getChildByName (vst3ComponentTag))
        bytes.fromBase64Encoding (component->getAllSubText());
    return bytes;
}

bool restoreSavedState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& saved, juce::String& problem)
{
    auto* clapPlugin = dynamic_cast<clap::ClapPluginInstance*> (&plugin);
    const auto state = clapPlugin != nullptr ? pluginOwnState (saved) : asVst3HostState (saved);
    plugin.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    if (clapPlugin != nullptr && ! clapPlugin->lastStateAccepted())
    {
        problem = plugin.getName() + " refuses the state";
        return false;
    }
    return true;
}
} // namespace halvek::host

#pragma once

#include <clap/entry.h>
#include <clap/plugin-factory.h>

#include <juce_core/juce_core.h>

#include <memory>

namespace halvek::host::clap
{
/** A .clap file opened and its entry initialised once in the process, on first use, and deinitialised as the
    process ends. */
class ClapModule
{
public:
    /** The module of this file, opened and initialised now or earlier; null with the reason in error. */
    static std::shared_ptr<ClapModule> open (const juce::File& file, juce::String& error);

    const juce::File& file() const noexcept { return path; }

    /** The descriptors of the plug-ins its factory makes, in the factory's order. */
    juce::Array<const clap_plugin_descriptor*> descriptors() const;

    /** A new plug-in of this id, not yet initialised; null when the factory refuses. */
    const clap_plugin* create (const clap_host& host, const char* pluginId) const;

    /** Its entry's deinit, once, as the process ends: no instance of it is left by then. */
    void deinitialise();

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

private:
    ClapModule (juce::File, const clap_plugin_entry&);

    juce::File path;
    const clap_plugin_entry& entry;
    const clap_plugin_factory* factory = nullptr;
};
} // namespace halvek::host::clap

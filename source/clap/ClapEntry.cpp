// A module's CLAP entry: its one plug-in, described as the module's other formats describe it.
#include "ClapPlugin.h"

#include <clap/entry.h>
#include <clap/plugin-factory.h>

#include <cstring>

namespace
{
// CLAP passes no count with this list, so the null at the end is what stops a host reading on.
const char* const features[] {
    CLAP_PLUGIN_FEATURE_AUDIO_EFFECT,
    CLAP_PLUGIN_FEATURE_MASTERING,
#if HALVEK_VARIANT_INDEX < 0
    CLAP_PLUGIN_FEATURE_LIMITER,
#endif
    CLAP_PLUGIN_FEATURE_STEREO,
    CLAP_PLUGIN_FEATURE_MONO,
    nullptr,
};

// Each instance keeps a pointer to this in its own table, so it needs static storage.
const clap_plugin_descriptor_t descriptor {
    CLAP_VERSION_INIT,
    HALVEK_CLAP_ID,
    JucePlugin_Name,
    JucePlugin_Manufacturer,
    JucePlugin_ManufacturerWebsite,
    "",
    "",
    JucePlugin_VersionString,
    JucePlugin_Desc,
    const_cast<const char**> (features),
};

const clap_plugin_factory_t factory {
    [] (const clap_plugin_factory_t*) -> uint32_t { return 1; },
    [] (const clap_plugin_factory_t*, uint32_t index) { return index == 0 ? &descriptor : nullptr; },
    [] (const clap_plugin_factory_t*, const clap_host_t* host, const char* id) -> const clap_plugin_t* {
        // The id must match exactly although there is only one plug-in: a host asking for another
        // gets null, not this one.
        if (id == nullptr || std::strcmp (id, descriptor.id) != 0)
            return nullptr;
        return halvek::clap::createPlugin (host, &descriptor);
    },
};
} // namespace

// The symbol that a CLAP host looks up in the loaded module. Starting and stopping the module need
// no work, and the factory is its one offering: other ids get null.
extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    [] (const char*) { return true; },
    [] {},
    [] (const char* id) -> const void* { return id != nullptr && std::strcmp (id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &factory : nullptr; },
};

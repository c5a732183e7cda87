#include "ClapModule.h"

#include <map>
#include <mutex>

namespace halvek::host::clap
{
std::shared_ptr<ClapModule> ClapModule::open (const juce::File& file, juce::String& error)
{
    // Shared while any instance of it lives: an entry is initialised once per load, and deinitialised while the
    // process still runs, before the library's own statics go.
    static std::mutex guard;
    static std::map<juce::String, std::weak_ptr<ClapModule>> opened;

    const std::scoped_lock lock (guard);
    const auto key = file.getFullPathName();
    if (auto shared = opened[key].lock())
        return shared;

    if (! file.existsAsFile())
    {
        error = "no such CLAP file: " + key;
        return nullptr;
    }

    auto library = std::make_unique<juce::DynamicLibrary>();
    if (! library->open (key))
    {
        error = "cannot open " + key + " as a shared library";
        return nullptr;
    }

    const auto* entry = static_cast<const clap_plugin_entry*> (library->getFunction ("clap_entry"));
    if (entry == nullptr)
    {
        error = key + " exports no clap_entry";
        return nullptr;
    }
    if (! clap_version_is_compatible (entry->clap_version))
    {
        error = key + " is made for CLAP " + juce::String (entry->clap_version.major) + "."
              + juce::String (entry->clap_version.minor) + ", which this host does not speak";
        return nullptr;
    }
    if (entry->init == nullptr || ! entry->init (key.toRawUTF8()))
    {
        error = key + " refused to initialise";
        return nullptr;
    }

    std::shared_ptr<ClapModule> module (new ClapModule (file, std::move (library), *entry));
    if (module->factory == nullptr)
    {
        error = key + " has no plug-in factory";
        return nullptr;
    }
    opened[key] = module;
    return module;
}

ClapModule::ClapModule (juce::File file, std::unique_ptr<juce::DynamicLibrary> opened, const clap_plugin_entry& clapEntry)
    : path (std::move (file)), library (std::move (opened)), entry (clapEntry)
{
    if (entry.get_factory != nullptr)
        factory = static_cast<const clap_plugin_factory*> (entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
}

ClapModule::~ClapModule()
{
    if (entry.deinit != nullptr)
        entry.deinit();
}

juce::Array<const clap_plugin_descriptor*> ClapModule::descriptors() const
{
    juce::Array<const clap_plugin_descriptor*> found;
    for (uint32_t i = 0; i < factory->get_plugin_count (factory); ++i)
        if (const auto* descriptor = factory->get_plugin_descriptor (factory, i); descriptor != nullptr && descriptor->id != nullptr)
            found.add (descriptor);
    return found;
}

const clap_plugin* ClapModule::create (const clap_host& host, const char* pluginId) const
{
    return factory->create_plugin (factory, &host, pluginId);
}
} // namespace halvek::host::clap

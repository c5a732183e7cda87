#include "ClapModule.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace halvek::host::clap
{
namespace
{
    /** Every module opened, kept loaded to the end of the process: a plug-in's library may not be unloaded
        and initialised again (and one that links its C++ runtime in leaves that runtime's memory behind). */
    struct OpenedModules
    {
        std::mutex guard;
        std::map<juce::String, std::shared_ptr<ClapModule>> byPath;
        std::vector<std::shared_ptr<ClapModule>> initialised;
    };

    OpenedModules& openedModules()
    {
        // Never destroyed: its modules are deinitialised by exit handlers, while their libraries' statics live.
        static auto* opened = new OpenedModules();
        return *opened;
    }

    /** The library's entry symbol, its library loaded for good; null when either is missing. Not a
        juce::DynamicLibrary, which would close it (and count as a leak when it is never destroyed). */
    const void* loadEntrySymbol (const juce::File& file, juce::String& error)
    {
       #if JUCE_WINDOWS
        auto* library = LoadLibraryW (file.getFullPathName().toWideCharPointer());
        // The entry is data that GetProcAddress hands out as a function's address.
        const auto symbol = [library] {
            return reinterpret_cast<const void*> (reinterpret_cast<std::uintptr_t> (GetProcAddress (library, "clap_entry")));
        };
       #else
        auto* library = dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        const auto symbol = [library] { return static_cast<const void*> (dlsym (library, "clap_entry")); };
       #endif
        if (library == nullptr)
        {
            error = "cannot open " + file.getFullPathName() + " as a shared library";
           #if ! JUCE_WINDOWS
            error << " (" << dlerror() << ")";
           #endif
            return nullptr;
        }
        if (const auto* entry = symbol())
            return entry;

        error = file.getFullPathName() + " exports no clap_entry";
        return nullptr;
    }

    /** Registered once per module right after its entry is initialised, so it runs before that library's own
        statics are destroyed; handlers run last in, first out, as the modules were opened. */
    void deinitialiseLastModule()
    {
        auto& opened = openedModules();
        const std::scoped_lock lock (opened.guard);
        opened.initialised.back()->deinitialise();
        opened.initialised.pop_back();
    }
} // namespace

std::shared_ptr<ClapModule> ClapModule::open (const juce::File& file, juce::String& error)
{
    auto& opened = openedModules();
    const std::scoped_lock lock (opened.guard);
    const auto key = file.getFullPathName();
    if (const auto found = opened.byPath.find (key); found != opened.byPath.end())
        return found->second;

    if (! file.existsAsFile())
    {
        error = "no such CLAP file: " + key;
        return nullptr;
    }

    const auto* entry = static_cast<const clap_plugin_entry*> (loadEntrySymbol (file, error));
    if (entry == nullptr)
        return nullptr;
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

    std::shared_ptr<ClapModule> module (new ClapModule (file, *entry));
    opened.initialised.push_back (module);
    std::atexit (deinitialiseLastModule);
    opened.byPath[key] = module;

    if (module->factory == nullptr)
    {
        error = key + " has no plug-in factory";
        return nullptr;
    }
    return module;
}

ClapModule::ClapModule (juce::File file, const clap_plugin_entry& clapEntry) : path (std::move (file)), entry (clapEntry)
{
    if (entry.get_factory != nullptr)
        factory = static_cast<const clap_plugin_factory*> (entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
}

void ClapModule::deinitialise()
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

// What a VST3 host reads from the module's factory before it creates anything.

#include "BundleTable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

namespace
{
using namespace halvek::test;

/** Loads a bundle's binary and calls its entry points the way a host does. */
class LoadedModule
{
public:
    // Each step needs the one before it: open the binary, run its entry point, ask for the
    // factory. The first failure returns early and leaves factory null, which is the only sign of
    // it a caller gets.
    explicit LoadedModule (const juce::File& bundle)
    {
       #if JUCE_LINUX
        // On Linux the binary takes the bundle's name with .so in place of .vst3, such as
        // "Contents/x86_64-linux/Halvek Vantry Body.so".
        const auto binary = bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
        const char* entryName = "ModuleEntry";
        const char* exitName = "ModuleExit";
       #elif JUCE_WINDOWS
        // On Windows the inner binary keeps the full name of the bundle, .vst3 included.
        const auto binary = bundle.getChildFile ("Contents/x86_64-win").getChildFile (bundle.getFileName());
        const char* entryName = "InitDll";
        const char* exitName = "ExitDll";
       #endif

        if (! library.open (binary.getFullPathName()))
            return;

        exitFunction = reinterpret_cast<ExitFunction> (library.getFunction (exitName));

        if (auto entry = reinterpret_cast<EntryFunction> (library.getFunction (entryName)); entry == nullptr || ! entry (library.getNativeHandle()))
            return;

        if (auto getFactory = reinterpret_cast<GetFactoryFunction> (library.getFunction ("GetPluginFactory")))
            factory = getFactory();
    }

    // The order matters: the factory's code lies in the module, so it is released before the exit
    // call, and the library member closes only after this body has finished.
    ~LoadedModule()
    {
        if (factory != nullptr)
            factory->release();
        if (exitFunction != nullptr)
            exitFunction();
    }

    // Null when loading failed. The reference belongs to this object, so a test may use the
    // factory but must not release it, nor keep it beyond the module's lifetime.
    Steinberg::IPluginFactory* factory = nullptr;

private:
   #if JUCE_LINUX
    using EntryFunction = bool (*) (void*);
   #else
    using EntryFunction = bool (*)();
   #endif
    using ExitFunction = bool (*)();
    using GetFactoryFunction = Steinberg::IPluginFactory* (*)();

    juce::DynamicLibrary library;
    ExitFunction exitFunction = nullptr;
};
} // namespace

TEST (Factory, EveryModuleDescribesItselfAsAnEffectOfHalvek)
{
    for (const auto& bundle : builtBundles())
    {
        SCOPED_TRACE (bundle.pluginName);
        // Scoped to one turn of the loop, so each module is unloaded before the next one is
        // loaded.
        LoadedModule module (bundleFile (bundle));
        ASSERT_NE (module.factory, nullptr);

        Steinberg::PFactoryInfo factoryInfo {};
        ASSERT_EQ (module.factory->getFactoryInfo (&factoryInfo), Steinberg::kResultOk);
        EXPECT_STREQ (factoryInfo.vendor, "Halvek");
        EXPECT_STREQ (factoryInfo.url, "");
        EXPECT_STREQ (factoryInfo.email, "");
        // An exact match: any further flag beside kUnicode fails as well.
        EXPECT_EQ (factoryInfo.flags, Steinberg::PFactoryInfo::kUnicode);

        // A successful queryInterface() adds a reference of its own, which the release() after the
        // loop gives back while the module is still loaded.
        Steinberg::IPluginFactory2* factory2 = nullptr;
        ASSERT_EQ (module.factory->queryInterface (Steinberg::IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)),
                   Steinberg::kResultOk);

        // Asserted rather than expected because the loop below asks for exactly indices 0 and 1.
        ASSERT_EQ (factory2->countClasses(), 2);
        std::set<std::string> categories;

        for (Steinberg::int32 i = 0; i < 2; ++i)
        {
            Steinberg::PClassInfo2 info {};
            ASSERT_EQ (factory2->getClassInfo2 (i, &info), Steinberg::kResultOk);
            categories.insert (info.category);
            EXPECT_STREQ (info.name, bundle.pluginName);
            EXPECT_STREQ (info.vendor, "Halvek");
            EXPECT_STREQ (info.version, "1.0");
            EXPECT_STREQ (info.subCategories, "Fx");
            EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
            EXPECT_EQ (info.classFlags, 0u);
        }

        // Comparing sets accepts the two classes in either order, yet still fails if both report
        // the same category, since the set would then hold one entry.
        EXPECT_EQ (categories, (std::set<std::string> { "Audio Module Class", "Component Controller Class" }));
        factory2->release();
    }
}

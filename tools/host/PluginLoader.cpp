/*
 * Opens a plug-in file as an instance and makes it ready to process, with one path for CLAP files
 * and another for everything else, which goes to JUCE's VST3 format. A VST3 is described first and
 * then instantiated from that description. Preparing fixes the bus layout, starts the plug-in,
 * takes over its latency and runs the message loop, in that order. Program lists and latency are
 * read straight from the VST3 interfaces where the plug-in has them. Nothing is kept here between
 * calls.
 */
#include "PluginLoader.h"

#include "clap/ClapPluginInstance.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <algorithm>
#include <limits>

namespace halvek::host
{
namespace
{
    /** What JUCE's VST3 hosting opens. JUCE 7.0.5 on Windows loads the path as a DLL, so a bundle
        folder is resolved to its module the way Windows hosts do. */
    juce::File moduleToOpen (const juce::File& bundle)
    {
       #if JUCE_WINDOWS
        // A folder Foo.vst3 becomes Foo.vst3/Contents/x86_64-win/Foo.vst3; a bundle that is a
        // single file passes through unchanged.
        if (bundle.isDirectory())
            return bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (bundle.getFileName());
       #endif
        return bundle;
    }

    /** The hosted plug-in's VST3 component, or null for another format. */
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
    {
        // getExtensions calls back the visit method for the plug-in's format, so the pointer stays
        // null unless that is VST3. The pointer is borrowed from the plug-in and must not outlive
        // it.
        struct ComponentOf final : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } vst3;

        plugin.getExtensions (vst3);
        return vst3.component;
    }
} // namespace

bool PluginLoader::isClap (const juce::File& bundle)
{
    return bundle.hasFileExtension ("clap");
}

std::unique_ptr<juce::PluginDescription> PluginLoader::describe (const juce::File& bundle)
{
    if (isClap (bundle))
    {
        // A CLAP descriptor does not say how many channels the plug-in has: its instance does.
        juce::String ignored;
        // The instance lives only until its description is copied. A failure shows as null alone,
        // since this function has no way to pass on the reason.
        const auto plugin = clap::ClapPluginInstance::create (bundle, ignored);
        return plugin != nullptr ? std::make_unique<juce::PluginDescription> (plugin->getPluginDescription()) : nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, moduleToOpen (bundle).getFullPathName());

    if (types.isEmpty())
        return {};

    // Copied because types owns the originals and deletes them on return. Of several classes in
    // one bundle, the first stands for it.
    return std::make_unique<juce::PluginDescription> (*types.getFirst());
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& bundle, double sampleRate,
                                                               int blockSize, juce::String& errorMessage)
{
    // Checked first, so that a mistyped path is reported as such and not as a bundle without a
    // plug-in class.
    if (! bundle.exists())
    {
        errorMessage = "no such bundle: " + bundle.getFullPathName();
        return {};
    }

    // The rate and block size are not used on this path; a CLAP instance is given them in prepare.
    if (isClap (bundle))
        return clap::ClapPluginInstance::create (bundle, errorMessage);

    const auto description = describe (bundle);

    if (description == nullptr)
    {
        errorMessage = "no VST3 plug-in class in " + bundle.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (*description, sampleRate, blockSize, errorMessage);
}

juce::StringArray PluginLoader::programNames (juce::AudioPluginInstance& plugin)
{
    // JUCE 7's host fills its program list only from a program-change parameter, which a plug-in with a
    // single program does not have; the program list in the unit info is there either way.
    Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> units (componentOf (plugin));
    juce::StringArray names;

    // Null covers both a plug-in of another format and a VST3 component that does not offer unit
    // info.
    if (units == nullptr)
    {
        for (int i = 0; i < plugin.getNumPrograms(); ++i)
            names.add (plugin.getProgramName (i));
        names.removeEmptyStrings();
        return names;
    }

    // Stays at this value when no root unit is reported or the root has no list; the second loop
    // then does not run and the result is empty.
    auto listId = Steinberg::Vst::kNoProgramListId;

    for (Steinberg::int32 i = 0; i < units->getUnitCount(); ++i)
        if (Steinberg::Vst::UnitInfo unit {}; units->getUnitInfo (i, unit) == Steinberg::kResultOk
                                              && unit.id == Steinberg::Vst::kRootUnitId)
            listId = unit.programListId;

    for (Steinberg::int32 i = 0; listId != Steinberg::Vst::kNoProgramListId && i < units->getProgramListCount(); ++i)
    {
        // Lists are matched by ID, because a list's index says nothing about which unit uses it.
        Steinberg::Vst::ProgramListInfo list {};
        if (units->getProgramListInfo (i, list) != Steinberg::kResultOk || list.id != listId)
            continue;

        for (Steinberg::int32 program = 0; program < list.programCount; ++program)
        {
            // Zeroed so that a call that writes nothing adds an empty name, which keeps each later
            // name at its own program index.
            Steinberg::Vst::String128 name {};
            units->getProgramName (list.id, program, name);
            names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
        }
    }

    return names;
}

bool PluginLoader::prepare (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& channels,
                            double sampleRate, int blockSize)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    // A refused layout returns before prepareToPlay, so the plug-in is not started.
    if (! plugin.setBusesLayout (layout))
        return false;

    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    adoptReportedLatency (plugin);
    settleMessages();
    return true;
}

void PluginLoader::adoptReportedLatency (juce::AudioPluginInstance& plugin)
{
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor (componentOf (plugin));
    if (processor == nullptr)
        return;

    // The plug-in's figure is unsigned and JUCE's is an int: 4294967295 is capped at 2147483647
    // rather than turning negative in the cast.
    const auto latency = std::min<Steinberg::uint32> (processor->getLatencySamples(), std::numeric_limits<int>::max());
    plugin.setLatencySamples (static_cast<int> (latency));
}

void PluginLoader::settleMessages()
{
    // Blocks the caller for about 20 ms, and JUCE allows it only on the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
} // namespace halvek::host

/*
 * Keeps a module's presets on disk as pairs, a .vstpreset file and an LV2 bundle tied together
 * only by the preset's name. Listing scans both folders, merges what it finds by name and tries to
 * read each preset. Saving and renaming vet the name and look for clashes before they touch a
 * file, and report failure through juce::Result. Nothing is cached: the folders are the only
 * record, so a list taken earlier goes stale after a change. Reading unwraps either format down to
 * the same kind of processor state block.
 */
#include "UserPresetLibrary.h"

#include "Lv2PresetBundle.h"
#include "PresetName.h"
#include "SharedStateFormat.h"
#include "Vst3PresetFile.h"

#include <FactoryPresets.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace halvek
{
namespace
{
    const juce::String vst3Extension = ".vstpreset";
    const juce::String lv2Extension = ".lv2";

    juce::Result failure (const juce::String& what, const juce::File& where)
    {
        return juce::Result::fail (what + ": " + where.getFullPathName());
    }

    /** Whether the block is a whole state of this module, so that reading one never hands on what its
        processor would refuse. */
    bool isStateOf (const ModuleIdentity& module, const juce::MemoryBlock& state)
    {
        // The result is null when the block is not XML in the framework's binary wrapping, so
        // foreign bytes are refused before the root tag is compared. That comparison respects
        // case.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
        return xml != nullptr && xml->hasTagName (module.stateRoot);
    }

    /** A folder can take a preset if it is a writable folder, or can be made in one. */
    bool canWriteInto (const juce::File& folder)
    {
        auto existing = folder;
        // Climbs to the nearest ancestor that exists. The root is its own parent, which ends the
        // loop when nothing on the path exists. If a plain file is in the way the climb stops
        // there, and the directory test below refuses it.
        while (! existing.exists() && existing.getParentDirectory() != existing)
            existing = existing.getParentDirectory();
        return existing.isDirectory() && existing.hasWriteAccess();
    }
} // namespace

// The module is held by reference, so it must outlive the library; the folders are the library's
// own.
UserPresetLibrary::UserPresetLibrary (const ModuleIdentity& moduleToServe, UserPresetFolders presetFolders)
    : module (moduleToServe), folders (std::move (presetFolders))
{
}

juce::File UserPresetLibrary::vst3FileFor (const juce::String& name) const
{
    return folders.vst3.getChildFile (name + vst3Extension);
}

// The LV2 folder is shared by every plug-in: our bundles carry the plug-in's name.
juce::File UserPresetLibrary::lv2BundleFor (const juce::String& name) const
{
    return folders.lv2.getChildFile (juce::String (module.pluginName) + " - " + name + lv2Extension);
}

// Reverses lv2BundleFor, and gives an empty string for a bundle of another plug-in. With a plug-in
// named "X" the prefix "X - " has 4 characters, so "X - Warm.lv2", 12 long, yields characters 4 up
// to 8: "Warm".
juce::String UserPresetLibrary::nameOfBundle (const juce::File& bundle) const
{
    const auto prefix = juce::String (module.pluginName) + " - ";
    const auto fileName = bundle.getFileName();
    return fileName.startsWith (prefix) && fileName.endsWith (lv2Extension)
             ? fileName.substring (prefix.length(), fileName.length() - lv2Extension.length())
             : juce::String();
}

std::vector<UserPreset> UserPresetLibrary::list() const
{
    // Keyed by name, so a file and a bundle of the same name fill one entry. The key respects
    // case: "Warm" and "warm" stay separate presets here.
    std::map<juce::String, UserPreset> byName;
    const auto entryFor = [&] (const juce::String& name) -> UserPreset& {
        auto& entry = byName[name];
        entry.name = name;
        return entry;
    };

    for (const auto& file : folders.vst3.findChildFiles (juce::File::findFiles, false, "*" + vst3Extension))
        entryFor (file.getFileNameWithoutExtension()).vst3File = file;

    // The shared folder also holds bundles that are no presets of ours, so a bundle counts only if
    // its name carries the prefix and what remains is a name that could be saved.
    for (const auto& bundle : folders.lv2.findChildFiles (juce::File::findDirectories, false, "*" + lv2Extension))
        if (const auto name = nameOfBundle (bundle); name.isNotEmpty() && PresetName::problemWith (name).isEmpty())
            entryFor (name).lv2Bundle = bundle;

    std::vector<UserPreset> presets;
    for (auto& [name, preset] : byName)
    {
        // An empty File means the scan found nothing in that format. It is replaced by the path a
        // save under this name would use, which need not exist, so that read, rename and remove
        // have a definite path to test. Both paths must be set before read is called below.
        if (preset.vst3File == juce::File())
            preset.vst3File = vst3FileFor (name);
        if (preset.lv2Bundle == juce::File())
            preset.lv2Bundle = lv2BundleFor (name);
        preset.readable = read (preset).has_value();
        presets.push_back (preset);
    }

    // Names that differ only in case compare equal at first, so the plain comparison settles them
    // and the order does not depend on the scan: "Warm" comes before "warm".
    std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b) {
        const auto order = a.name.compareIgnoreCase (b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return presets;
}

// Both formats are loaded before the loop looks at either, and the VST3 state wins when both are
// usable. A state that parses but belongs to another module is passed over, just like a missing
// one.
std::optional<juce::MemoryBlock> UserPresetLibrary::read (const UserPreset& preset) const
{
    // Either file will do: one damaged or left behind by a host does not hide the other.
    for (const auto& state : { vst3StateIn (preset.vst3File), lv2StateIn (preset.lv2Bundle) })
        if (state.has_value() && isStateOf (module, *state))
            return state;
    return std::nullopt;
}

// Peels off one layer at a time: the file's bytes, the component state stored for this module's
// class, then the processor's part of that state. A failure at any layer gives no state.
std::optional<juce::MemoryBlock> UserPresetLibrary::vst3StateIn (const juce::File& file) const
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return std::nullopt;
    const auto component = Vst3PresetFile::read (bytes, module.vst3ClassId());
    const auto parts = component.has_value() ? SharedStateFormat::split (*component) : std::nullopt;
    return parts.has_value() ? std::optional (parts->processorState) : std::nullopt;
}

std::optional<juce::MemoryBlock> UserPresetLibrary::lv2StateIn (const juce::File& bundle) const
{
    const auto contents = Lv2PresetBundle::read (bundle, module);
    return contents.has_value() ? std::optional (contents->processorState) : std::nullopt;
}

// Says only whether the name itself may be used; save and rename look for existing user presets on
// their own. The factory comparison ignores case, so "warm" is refused beside a factory "Warm".
juce::Result UserPresetLibrary::checkNewName (const juce::String& name) const
{
    if (const auto problem = PresetName::problemWith (name); problem.isNotEmpty())
        return juce::Result::fail (problem);
    // One name, one preset: the menu ticks and steps through presets by name, and hosts list both kinds together.
    for (const auto& preset : factoryPresetsFor (module.pluginName))
        if (name.equalsIgnoreCase (juce::String (preset.name)))
            return juce::Result::fail ("\"" + juce::String (preset.name) + "\" is the name of a factory preset.");
    return juce::Result::ok();
}

juce::Result UserPresetLibrary::writableFolders() const
{
    // Both folders are tested before either is created, so an LV2 folder that cannot be written
    // does not leave a new, empty VST3 folder behind.
    for (const auto& folder : { folders.vst3, folders.lv2 })
        if (! canWriteInto (folder))
            return failure ("Presets cannot be saved in this folder", folder);
    for (const auto& folder : { folders.vst3, folders.lv2 })
        if (! folder.createDirectory().wasOk())
            return failure ("Presets cannot be saved in this folder", folder);
    return juce::Result::ok();
}

juce::Result UserPresetLibrary::save (const juce::String& name, const juce::MemoryBlock& processorState,
                                      bool overwrite) const
{
    if (auto check = checkNewName (name); check.failed())
        return check;

    const auto vst3File = vst3FileFor (name);
    const auto bundle = lv2BundleFor (name);
    // A preset present in just one format is enough to refuse. With overwrite set this test is
    // skipped, but the name check above still applies.
    if (! overwrite && (vst3File.exists() || bundle.exists()))
        return juce::Result::fail ("A preset named \"" + name + "\" exists already.");

    // This must come before the temporary file below, which is placed beside its target and so
    // needs the folder to exist.
    if (auto writable = writableFolders(); writable.failed())
        return writable;

    // Both formats are written aside first and put in place together, so a failure leaves what was there.
    const juce::TemporaryFile vst3Aside (vst3File);
    // As a sibling of the bundle it can be moved into place within the same folder. Its name ends
    // in ".partial", so list(), which looks for ".lv2" at the end, does not take it for a preset.
    const auto bundleAside = bundle.getSiblingFile ("." + bundle.getFileName() + ".partial");
    const auto vst3Bytes = Vst3PresetFile::write (module.vst3ClassId(), SharedStateFormat::join (processorState, false));

    // The bundle is attempted only once the VST3 bytes are on disk.
    const auto written = vst3Aside.getFile().replaceWithData (vst3Bytes.getData(), vst3Bytes.getSize())
                      && Lv2PresetBundle::write (bundleAside, module, name, processorState);
    // The old bundle has to go first, since moveFileTo cannot replace a folder that has contents.
    // For a new preset there is nothing to delete, and deleteRecursively still reports success.
    if (! written || ! bundle.deleteRecursively() || ! bundleAside.moveFileTo (bundle))
    {
        bundleAside.deleteRecursively();
        return failure ("The preset could not be written", written ? bundle : folders.vst3);
    }
    if (! vst3Aside.overwriteTargetFileWithTemporary())
    {
        bundle.deleteRecursively();
        return failure ("The preset could not be written", vst3File);
    }
    return juce::Result::ok();
}

// Handles presets that exist in one format only: a missing file or bundle is skipped and does not
// count as a failure. The new name must be free in both formats, and there is no overwrite option.
juce::Result UserPresetLibrary::rename (const UserPreset& preset, const juce::String& newName) const
{
    if (auto check = checkNewName (newName); check.failed())
        return check;

    const auto vst3File = vst3FileFor (newName);
    const auto bundle = lv2BundleFor (newName);
    if (vst3File.exists() || bundle.exists())
        return juce::Result::fail ("A preset named \"" + newName + "\" exists already.");

    if (preset.vst3File.exists() && ! preset.vst3File.moveFileTo (vst3File))
        return failure ("The preset could not be renamed", preset.vst3File);

    // The bundle names its preset inside too: a readable one is written again under the new name.
    const auto contents = Lv2PresetBundle::read (preset.lv2Bundle, module);
    // Three cases: no bundle, nothing to do; a readable one is written under the new name and the
    // old folder deleted after that write succeeds; an unreadable one is moved as it is, so its
    // contents are kept although the name inside cannot be updated.
    const auto bundleRenamed = ! preset.lv2Bundle.exists()
                            || (contents.has_value() ? Lv2PresetBundle::write (bundle, module, newName, contents->processorState)
                                                           && preset.lv2Bundle.deleteRecursively()
                                                     : preset.lv2Bundle.moveFileTo (bundle));
    if (! bundleRenamed)
    {
        bundle.deleteRecursively();
        vst3File.moveFileTo (preset.vst3File);
        return failure ("The preset could not be renamed", preset.lv2Bundle);
    }
    return juce::Result::ok();
}

// Deleting a path that does not exist counts as success in JUCE, so a preset kept in one format
// needs no special case.
juce::Result UserPresetLibrary::remove (const UserPreset& preset) const
{
    if (! preset.vst3File.deleteFile())
        return failure ("The preset could not be deleted", preset.vst3File);
    if (! preset.lv2Bundle.deleteRecursively())
        return failure ("The preset's LV2 bundle could not be deleted", preset.lv2Bundle);
    return juce::Result::ok();
}
} // namespace halvek

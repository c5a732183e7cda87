/*
 * Gives the release tests the names and paths a release should hold, put together from the build's
 * definitions (version, manual list, output folder) and from the tables of built bundles and
 * factory presets. The preset lists come from walking those tables, so they follow a changed
 * bundle or preset without an edit here. Only strings and paths are formed: whether a file exists
 * is for the calling test to check.
 */
#include "ReleaseFiles.h"

#include <FactoryPresets.h>

#include <unistd.h>

namespace halvek::test
{
const ReleasedProgram releasedPrograms[2] = {
    { "halvek-vantry-glisk", "Halvek Vantry Glisk" },
    { "halvek-vantry-tamsel-master", "Halvek Vantry Tamsel Master" },
};

juce::StringArray manualFiles()
{
    // The definition is one string with "|" between the names; with no quote characters given, a
    // quote mark counts as ordinary text.
    return juce::StringArray::fromTokens (HALVEK_MANUAL_FILES, "|", "");
}

juce::StringArray vst3PresetFiles()
{
    juce::StringArray files;
    for (const auto& bundle : builtBundles())
        for (const auto& preset : factoryPresetsFor (bundle.pluginName))
            files.add (juce::String ("Halvek/") + bundle.pluginName + "/" + preset.name + ".vstpreset");
    return files;
}

juce::StringArray lv2PresetFiles (const BuiltBundle& bundle)
{
    juce::StringArray files;
    for (const auto& preset : factoryPresetsFor (bundle.pluginName))
        files.add ("presets/" + presetSlug (preset.name) + ".ttl");
    return files;
}

juce::String clapFileName (const BuiltBundle& bundle)
{
    return clapFile (bundle).getFileName();
}

std::vector<InstalledPlugin> gliskInEveryFormat (const juce::String& vst3Folder, const juce::String& clapFolder)
{
    const auto& glisk = bundleNamed ("Halvek Vantry Glisk");
    // Joined as text and not through juce::File, so a Windows path keeps its backslashes on Linux.
    return { { vst3Folder + glisk.pluginName + ".vst3", bundleFile (glisk) },
             { clapFolder + clapFileName (glisk), clapFile (glisk) } };
}

juce::File distFile (const juce::String& name)
{
    return juce::File (HALVEK_DIST_DIR).getChildFile (name);
}

juce::String debianPackageName()
{
    return juce::String ("halvek-vantry_") + HALVEK_VERSION + "-1_amd64.deb";
}

juce::String linuxArchiveTop()
{
    return juce::String ("halvek-vantry-") + HALVEK_VERSION + "-linux-x86_64";
}

juce::String windowsArchiveTop()
{
    return juce::String ("halvek-vantry-") + HALVEK_VERSION + "-windows-x64";
}

juce::String windowsInstallerName()
{
    return windowsArchiveTop() + "-setup.exe";
}

ToolRun runAsRoot (const juce::StringArray& command, int timeoutMilliseconds)
{
    if (::geteuid() == 0)
        return runProgram (command, timeoutMilliseconds);

    // Non-interactive sudo fails at once where a password is needed, instead of waiting for one
    // until the timeout.
    juce::StringArray withSudo { "sudo", "--non-interactive" };
    withSudo.addArray (command);
    return runProgram (withSudo, timeoutMilliseconds);
}

juce::StringArray gliskDemoRender (const juce::String& bundle, const juce::String& output)
{
    return { bundle, "--set", "air=0.6", "--demo", "4", "--output", output };
}

juce::File scratchFile (const juce::String& name)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("halvek-release-proof");
    // Succeeds as well when the folder is there already. A name gives the same path on each call,
    // so a later render replaces an earlier one.
    dir.createDirectory();
    return dir.getChildFile (name);
}
} // namespace halvek::test

/*
 * Finds the cross-built modules in the Windows build folder and runs either platform's host tool
 * on a bundle. Both hosts get the bundle first and the caller's arguments after it. On the Windows
 * side the tool and the bundle are turned into Windows paths here, but the arguments pass through
 * unchanged.
 */
#include "WindowsBuild.h"

#include "WineRun.h"

namespace halvek::test
{
namespace
{
    juce::StringArray windowsHostCommand (const juce::File& bundle, const juce::StringArray& arguments)
    {
        juce::StringArray command { windowsPath (windowsBuildFolder().getChildFile ("tools/halvek-host.exe")), windowsPath (bundle) };
        command.addArray (arguments);
        return command;
    }
} // namespace

juce::File windowsBuildFolder()
{
    return juce::File (HALVEK_WINDOWS_BUILD_DIR);
}

juce::File windowsBundle (const BuiltBundle& bundle)
{
    return windowsBuildFolder().getChildFile ("modules/VST3").getChildFile (juce::String (bundle.pluginName) + ".vst3");
}

juce::File windowsModule (const BuiltBundle& bundle)
{
    // The binary inside a VST3 bundle has the same name as the bundle folder itself,
    // X.vst3/Contents/x86_64-win/X.vst3.
    return windowsBundle (bundle).getChildFile ("Contents/x86_64-win").getChildFile (juce::String (bundle.pluginName) + ".vst3");
}

juce::File windowsClap (const BuiltBundle& bundle)
{
    return windowsBuildFolder().getChildFile ("modules/CLAP").getChildFile (juce::String (bundle.pluginName) + ".clap");
}

ToolRun runLinuxHost (const juce::File& bundle, const juce::StringArray& arguments)
{
    juce::StringArray command { HALVEK_HOST_TOOL, bundle.getFullPathName() };
    command.addArray (arguments);
    return runProgram (command);
}

ToolRun runWindowsHost (const juce::File& bundle, const juce::StringArray& arguments)
{
    return runUnderWine (windowsHostCommand (bundle, arguments));
}

StartedProgram startWindowsHost (const juce::File& bundle, const juce::StringArray& arguments)
{
    return startUnderWine (windowsHostCommand (bundle, arguments));
}

juce::File scratch (const juce::String& name)
{
    // The folder is not emptied, so files from an earlier run may still be there. Only the folder
    // is made here; the caller gets a path that may not exist yet.
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("halvek-windows-proof");
    dir.createDirectory();
    return dir.getChildFile (name);
}
} // namespace halvek::test

/*
 * Keeps the chosen window scale in an XML settings file in the user's configuration folder.
 * Reading and writing each open the file afresh, so no copy is held between calls. Both accept
 * only the offered scales: a stored value outside them reads as 1.0, and writing one returns
 * false.
 */
#include "UserSettings.h"

#include <algorithm>

namespace halvek
{
namespace
{
    const juce::String windowScaleKey = "windowScale";

    juce::File settingsFolder()
    {
#if JUCE_WINDOWS
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Halvek");
#elif JUCE_MAC
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Application Support/Halvek");
#else
        const auto configured = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        // An unset or relative XDG_CONFIG_HOME is passed over in favour of ~/.config.
        const auto base = juce::File::isAbsolutePath (configured) ? juce::File (configured)
                                                                  : juce::File ("~/.config");
        return base.getChildFile ("Halvek");
#endif
    }

    juce::PropertiesFile::Options fileOptions()
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        // A negative delay turns off timed saving, so setWindowScale saves explicitly and can
        // return whether it worked.
        options.millisecondsBeforeSaving = -1;
        return options;
    }

    bool isOffered (float scale)
    {
        return std::find (UserSettings::windowScales.begin(), UserSettings::windowScales.end(), scale)
               != UserSettings::windowScales.end();
    }
} // namespace

juce::File UserSettings::file()
{
    return settingsFolder().getChildFile ("Vantry.settings");
}

float UserSettings::windowScale()
{
    if (! file().existsAsFile())
        return 1.0f;
    juce::PropertiesFile settings (file(), fileOptions());
    // Cast back to float before the check, because isOffered compares floats exactly.
    const auto scale = static_cast<float> (settings.getDoubleValue (windowScaleKey, 1.0));
    return isOffered (scale) ? scale : 1.0f;
}

bool UserSettings::setWindowScale (float scale)
{
    if (! isOffered (scale) || ! file().getParentDirectory().createDirectory())
        return false;
    juce::PropertiesFile settings (file(), fileOptions());
    settings.setValue (windowScaleKey, scale);
    return settings.saveIfNeeded();
}
} // namespace halvek

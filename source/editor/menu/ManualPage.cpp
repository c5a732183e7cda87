/*
 * Looks for a plug-in's manual page on disk by trying candidate folders in a fixed order and
 * returning the first page that exists as a file.
 */
#include "ManualPage.h"

namespace halvek
{
namespace
{
    // From <archive>/VST3/<name>.vst3/Contents/<arch>/<name>.so, <archive>/LV2/<name>.lv2/<name>.so,
    // <archive>/CLAP/<name>.clap and the programs alike, the manual is a few folders up.
    constexpr int foldersAboveModule = 5;

    juce::Array<juce::File> installedManuals()
    {
        juce::Array<juce::File> manuals;
        auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
        // Starts beside the module and climbs: for the VST3 layout the five candidates are the
        // arch folder, Contents, the .vst3 bundle, VST3 and the archive itself. The root is its
        // own parent, which ends the climb early.
        for (int up = 0; up < foldersAboveModule && folder.getParentDirectory() != folder; ++up)
        {
            manuals.add (folder.getChildFile ("manual"));
            folder = folder.getParentDirectory();
        }
#if JUCE_WINDOWS
        manuals.add (juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory).getChildFile ("Halvek/Vantry/manual"));
#else
        manuals.add (juce::File ("/usr/share/doc/halvek-vantry/manual"));
        manuals.add (juce::File ("/usr/local/share/doc/halvek-vantry/manual"));
#endif
        return manuals;
    }
} // namespace

juce::String ManualPage::pageFor (int variant)
{
    return variant < 0 ? "tamsel-master.html" : "sections.html";
}

juce::File ManualPage::find (int variant)
{
    for (const auto& manual : installedManuals())
        if (const auto page = manual.getChildFile (pageFor (variant)); page.existsAsFile())
            return page;
    return {};
}
} // namespace halvek

/*
 * Picks the panel's typeface name once and builds fonts from it.
 */
#include "drawing/PanelFont.h"

namespace halvek
{
juce::String panelTypefaceName()
{
    static const juce::String name = [] {
        // The lookup runs on the first call only; with neither typeface installed, Arial is still
        // the name returned.
        const auto installed = juce::Font::findAllTypefaceNames();
        return juce::String (installed.contains ("Arial") || ! installed.contains ("Liberation Sans")
                                 ? "Arial"
                                 : "Liberation Sans");
    }();
    return name;
}

juce::Font makePanelFont (float height, int styleFlags)
{
    return juce::Font (panelTypefaceName(), height, styleFlags);
}
} // namespace halvek

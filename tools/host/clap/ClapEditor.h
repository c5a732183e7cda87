#pragma once

#include "ClapParentWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvek::host::clap
{
class ClapPluginInstance;

/** A CLAP plug-in's own GUI embedded in an editor window: its size the plug-in's, told the display's scale. */
class ClapEditor final : public juce::AudioProcessorEditor, private juce::ComponentMovementWatcher
{
public:
    /** The editor of a plug-in whose GUI is made now; null when the plug-in cannot make one. */
    static std::unique_ptr<ClapEditor> create (ClapPluginInstance& plugin, const clap_plugin_gui& gui);

    ~ClapEditor() override;

    /** The plug-in asks for another size, in its pixels. */
    bool resizeForPlugin (uint32_t width, uint32_t height);

    /** The plug-in closed its window by itself; destroyed, it must not be destroyed again. */
    void pluginClosedItsWindow (bool destroyed);

    void setScaleFactor (float newScale) override;
    void resized() override;

private:
    ClapEditor (ClapPluginInstance& plugin, const clap_plugin_gui& gui);

    void attach();
    void sizeToPlugin();
    float physicalScale() const;

    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { attach(); }
    void componentVisibilityChanged() override { attach(); }
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    const clap_plugin& plugin;
    const clap_plugin_gui& gui;
    ClapParentWindow parent;
    float userScale = 1.0f;
    bool attached = false, guiDestroyed = false, followingPlugin = false;
};
} // namespace halvek::host::clap

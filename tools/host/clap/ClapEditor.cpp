/*
 * Embeds a CLAP plug-in's GUI in a JUCE editor and keeps their sizes in step. The GUI is created
 * before the editor, which then sets its scale and takes its size; it gets a parent window only
 * once the editor is showing on a peer. Size changes arrive from the plug-in or from the host, and
 * a flag keeps the first kind from being sent back as the second.
 */
#include "ClapEditor.h"

#include "ClapPluginInstance.h"

namespace halvek::host::clap
{
std::unique_ptr<ClapEditor> ClapEditor::create (ClapPluginInstance& plugin, const clap_plugin_gui& gui)
{
    // The false asks for an embedded window rather than a floating one.
    if (! gui.create (&plugin.plugin(), ClapParentWindow::api(), false))
        return nullptr;
    return std::unique_ptr<ClapEditor> (new ClapEditor (plugin, gui));
}

ClapEditor::ClapEditor (ClapPluginInstance& owner, const clap_plugin_gui& guiExtension)
    : AudioProcessorEditor (owner), ComponentMovementWatcher (this), plugin (owner.plugin()), gui (guiExtension)
{
    setOpaque (true);
    addAndMakeVisible (parent);
    gui.set_scale (&plugin, static_cast<double> (physicalScale()));
    sizeToPlugin();
}

ClapEditor::~ClapEditor()
{
    parent.releaseClient();
    // A GUI that the plug-in has already destroyed must get no further calls.
    if (! guiDestroyed)
    {
        if (attached)
            gui.hide (&plugin);
        gui.destroy (&plugin);
    }
}

float ClapEditor::physicalScale() const
{
    // On Windows and X11 a plug-in counts real pixels: the display's scale times the one the host asks for.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return (display != nullptr ? static_cast<float> (display->scale) : 1.0f) * userScale;
}

void ClapEditor::sizeToPlugin()
{
    if (uint32_t width = 0, height = 0; gui.get_size (&plugin, &width, &height))
        resizeForPlugin (width, height);
}

bool ClapEditor::resizeForPlugin (uint32_t width, uint32_t height)
{
    // setSize calls resized before it returns; the flag makes that call lay out the parent only,
    // without asking the plug-in for a new size.
    const juce::ScopedValueSetter<bool> following (followingPlugin, true);
    // Dividing by userScale leaves the display's scale alone: at 2.0, a plug-in of 800 by 600
    // pixels gives an editor of 400 by 300.
    const auto scale = physicalScale() / userScale;
    setSize (juce::jmax (10, juce::roundToInt (static_cast<float> (width) / scale)),
             juce::jmax (10, juce::roundToInt (static_cast<float> (height) / scale)));
    parent.setBounds (getLocalBounds());
    parent.followBounds();
    return true;
}

void ClapEditor::resized()
{
    if (followingPlugin)
    {
        parent.setBounds (getLocalBounds());
        return;
    }

    // The host resizes the window: the plug-in takes the nearest size it can, or keeps its own.
    if (gui.can_resize (&plugin))
    {
        const auto scale = physicalScale() / userScale;
        auto width = static_cast<uint32_t> (juce::roundToInt (static_cast<float> (getWidth()) * scale));
        auto height = static_cast<uint32_t> (juce::roundToInt (static_cast<float> (getHeight()) * scale));
        // Rewrites width and height in place with a size the plug-in can take.
        gui.adjust_size (&plugin, &width, &height);
        gui.set_size (&plugin, width, height);
    }
    // Reads back the size the plug-in really has, which also undoes the host's change when the
    // plug-in cannot resize.
    sizeToPlugin();
}

void ClapEditor::setScaleFactor (float newScale)
{
    userScale = newScale;
    gui.set_scale (&plugin, static_cast<double> (physicalScale()));
    sizeToPlugin();
}

void ClapEditor::attach()
{
    // Runs on every peer or visibility change, so it must bear repeated calls; after a failed
    // set_parent, the next change tries again.
    if (attached || guiDestroyed || getPeer() == nullptr || ! isShowing())
        return;

    parent.setBounds (getLocalBounds());
    const auto window = parent.window();
    attached = gui.set_parent (&plugin, &window);
    if (attached)
        gui.show (&plugin);
    parent.followBounds();
}

void ClapEditor::pluginClosedItsWindow (bool destroyed)
{
    // Once set it stays set, so a later call with false cannot lead to a second destroy.
    guiDestroyed = guiDestroyed || destroyed;
    setVisible (false);
}
} // namespace halvek::host::clap

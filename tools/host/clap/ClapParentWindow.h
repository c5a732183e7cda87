#pragma once

#include <clap/ext/gui.h>

#include <juce_gui_extra/juce_gui_extra.h>

namespace halvek::host::clap
{
/** The native window a plug-in's GUI is made a child of, as a component: an X11 window through XEmbed on Linux,
    an HWND of its own on Windows. */
class ClapParentWindow final : public juce::Component
{
public:
    ClapParentWindow();
    ~ClapParentWindow() override;

    /** The window system CLAP names for this platform. */
    static const char* api() noexcept;

    /** The window to hand the plug-in; valid once this component is on screen. */
    clap_window window();

    /** Moves the native window to this component's bounds. */
    void followBounds();

    /** Lets go of the plug-in's window before the plug-in destroys it. */
    void releaseClient();

    void resized() override;

private:
    struct Native;
    std::unique_ptr<Native> native;
};
} // namespace halvek::host::clap

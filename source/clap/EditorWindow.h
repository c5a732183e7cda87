#pragma once

#include "HostDrivenMessages.h"

#include <clap/ext/gui.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace halvek::clap
{
/** The processor's editor inside the window a CLAP host gives it (X11 on Linux, win32 on Windows). Sizes the host
    sees are in pixels: the editor's own size times the scale the host sets. */
class EditorWindow
{
public:
    EditorWindow (juce::AudioProcessor& processor, const clap_host_t& host);
    ~EditorWindow();

    static bool isApiSupported (const char* api, bool isFloating);
    static const char* preferredApi();

    bool create (const char* api, bool isFloating);
    void destroy();
    bool exists() const noexcept { return frame != nullptr; }

    bool setScale (double scale);
    bool getSize (uint32_t& width, uint32_t& height) const;
    bool canResize() const;
    bool getResizeHints (clap_gui_resize_hints_t& hints) const;
    bool adjustSize (uint32_t& width, uint32_t& height) const;
    bool setSize (uint32_t width, uint32_t height);
    bool setParent (const clap_window_t& window);
    bool show();
    bool hide();

    void onTimer (clap_id timerId);
    void onFileDescriptor();

private:
    class Frame;

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    std::unique_ptr<HostDrivenMessages> messages;
    std::unique_ptr<Frame> frame;
    double scale = 1.0;
};
} // namespace halvek::clap

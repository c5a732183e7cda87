/*
 * Opens the editor in a window, lets it run, copies its pixels and only then writes them as a PNG.
 * The window and the player live in nested blocks, so the player goes first, the capture follows
 * while the window is open, and the window closes before the file is touched. Any failure returns
 * false with a reason in error.
 */
#include "EditorScreenshot.h"

#include "DesktopEditor.h"
#include "RealTimePlayer.h"
#include "WindowCapture.h"

namespace halvek::host
{
bool takeEditorScreenshot (juce::AudioPluginInstance& plugin, const ScreenshotRequest& request, juce::String& error)
{
    juce::Image shot;
    {
        DesktopEditor window (plugin, request.size, request.scale);
        if (window.get() == nullptr)
        {
            error = "the plug-in has no editor";
            return false;
        }

        {
            std::unique_ptr<RealTimePlayer> player;
            if (request.programme != nullptr && request.programme->getNumSamples() > 0)
                player = std::make_unique<RealTimePlayer> (plugin, *request.programme, request.sampleRate, request.blockSize);

            // The panel eases towards what it shows; give it time to arrive even without programme.
            runMessageLoopFor (juce::jmax (request.seconds, 1.0));
        }

        shot = captureWindow (*window.get());
    }

    if (! shot.isValid())
    {
        error = "cannot read the window's pixels on this platform";
        return false;
    }

    request.file.getParentDirectory().createDirectory();
    // FileOutputStream continues at the end of an existing file, so an old picture left here would
    // precede the new one.
    request.file.deleteFile();
    juce::FileOutputStream out (request.file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (shot, out))
    {
        error = "cannot write " + request.file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace halvek::host

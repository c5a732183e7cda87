#include "EditorWindow.h"

#include "BlockingMessageLoop.h"
#include "DesktopEditor.h"
#include "OwnedEditor.h"
#include "WindowCapture.h"

namespace halvek::host
{
namespace
{
    class EditorWindow final : public juce::DocumentWindow
    {
    public:
        EditorWindow (const juce::String& title, juce::AudioProcessorEditor& editor)
            : DocumentWindow (title, juce::Colours::black, closeButton)
        {
            setUsingNativeTitleBar (true);
            // The window follows the panel's own size: its menu and a display scale change it.
            setContentNonOwned (&editor, true);
            setResizable (editor.isResizable(), false);
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
        }

        void closeButtonPressed() override { closed = true; }

        bool closed = false;
    };
} // namespace

bool editInWindow (juce::AudioPluginInstance& plugin, float scale, juce::String& error)
{
    auto editor = openEditor (plugin);
    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    {
        keepGoingOnWindowSystemErrors();
        EditorWindow window (plugin.getName(), *editor);
        if (scale != 1.0f)
            editor->setScaleFactor (scale);
        while (! window.closed)
            runBlockingMessageLoopUntil ([&window] { return window.closed; }, 60.0);
        // JUCE's window embedding answers a resize with messages that call back into it: they must arrive while
        // it still exists.
        runMessageLoopFor (0.1);
        window.clearContentComponent();
    }
    editor.reset();
    runMessageLoopFor (0.05);
    return true;
}
} // namespace halvek::host

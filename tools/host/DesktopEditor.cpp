#include "DesktopEditor.h"

#include "WindowCapture.h"

namespace halvek::host
{
void runMessageLoopFor (double seconds)
{
    // Each JUCE in the process (ours and the plug-in's) sets its own handler as its windowing
    // starts, so ours goes back in before every turn of the loop.
    keepGoingOnWindowSystemErrors();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::roundToInt (seconds * 1000.0));
}

DesktopEditor::DesktopEditor (juce::AudioProcessor& plugin, std::optional<juce::Rectangle<int>> size, float scale)
    : editor (openEditor (plugin))
{
    if (editor == nullptr)
        return;

    keepGoingOnWindowSystemErrors();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    runMessageLoopFor (0.3);

    if (size)
    {
        editor->setSize (size->getWidth(), size->getHeight());
        runMessageLoopFor (0.3);
    }

    if (scale != 1.0f)
    {
        editor->setScaleFactor (scale);
        runMessageLoopFor (0.3);
    }
}

DesktopEditor::~DesktopEditor()
{
    if (editor == nullptr)
        return;

    // JUCE's window embedding answers a resize with a message that calls back into itself: those
    // messages must arrive while the embedding still exists, or they reach freed memory.
    runMessageLoopFor (0.1);
    editor.reset();
    runMessageLoopFor (0.05);
}
} // namespace halvek::host

#include "HostedEditorWindow.h"

#include "host/PluginLoader.h"
#include "host/WindowCapture.h"

namespace halvek::test
{
void pump (int milliseconds)
{
    halvek::host::keepGoingOnWindowSystemErrors();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

HostedEditor::HostedEditor (const juce::File& pluginFile)
    : HostedEditor ([&] {
          juce::String error;
          return halvek::host::PluginLoader::load (pluginFile, 48000.0, 512, error);
      }())
{
}

HostedEditor::HostedEditor (std::unique_ptr<juce::AudioPluginInstance> loaded) : plugin (std::move (loaded))
{
    if (plugin == nullptr)
        return;

    editor = halvek::host::openEditor (*plugin);
    if (editor == nullptr)
        return;

    halvek::host::keepGoingOnWindowSystemErrors();
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (500);
}

HostedEditor::~HostedEditor()
{
    // JUCE's window embedding answers a resize with a message that calls back into itself: those messages
    // must arrive while the embedding still exists, or they reach freed memory (ASan saw it under load).
    pump (100);
    editor.reset();
    pump (50);
}

juce::Rectangle<int> HostedEditor::sizeAfterAsking (int width, int height)
{
    editor->setSize (width, height);
    pump();
    return editor->getLocalBounds();
}

} // namespace halvek::test

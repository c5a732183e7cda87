#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace halvek::host
{
/** Deletes an editor as a host does: its processor hears of it first, so it never points at a deleted editor. */
struct EditorDeleter
{
    void operator() (juce::AudioProcessorEditor* editor) const
    {
        if (editor == nullptr)
            return;
        editor->processor.editorBeingDeleted (editor);
        delete editor;
    }
};

using OwnedEditor = std::unique_ptr<juce::AudioProcessorEditor, EditorDeleter>;

/** The processor's editor, owned as a host owns it. */
inline OwnedEditor openEditor (juce::AudioProcessor& processor)
{
    return OwnedEditor (processor.createEditorIfNeeded());
}
} // namespace halvek::host

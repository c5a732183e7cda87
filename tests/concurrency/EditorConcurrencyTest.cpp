// A host opens the editor on its message thread while the audio runs, and the editor decodes
// pictures on threads of its own meanwhile. Built with ThreadSanitizer, any data race here
// fails the run.

#include "AudioThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

using halvek::CorvaneFinish;

TEST (Concurrency, EditorOpensWithItsPicturesUncachedWhileAudioRuns)
{
    for (int variant : { 2, -1 })
    {
        CorvaneFinish processor (variant);
        processor.prepareToPlay (48000.0, 256);
        halvek::test::AudioThread audio (processor, 2000);

        for (int opening = 0; opening < 2; ++opening)
        {
            juce::ImageCache::releaseUnusedImages();
            auto* editor = processor.createEditorIfNeeded();
            ASSERT_NE (editor, nullptr);
            EXPECT_EQ (editor->getWidth(), variant < 0 ? 1200 : 330);
            processor.editorBeingDeleted (editor);
            delete editor;
        }
    }
}

#pragma once

#include <CorvaneFinish.h>
#include <TamselEditor.h>
#include <host/OwnedEditor.h>

namespace halvek::preview
{
// The Glisk plug-in's own editor, opened headless, so the preview shows exactly what it paints.
class GliskEditor
{
public:
    GliskEditor();

    // The page at this size and amount, held at one moment of the sun's animation.
    juce::Image paintPage (int width, int height, float amount);

private:
    CorvaneFinish processor;
    host::OwnedEditor owned;
    TamselEditor& editor;
};
} // namespace halvek::preview

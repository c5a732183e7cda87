// How the editor reaches its menu: the right-click, the keys and the window size chosen there.

#include "TamselEditor.h"

#include "menu/UserSettings.h"

namespace halvek
{
void TamselEditor::mouseDown (const juce::MouseEvent& event)
{
    // Only clicks on the panel itself arrive here: every control keeps its own mouse.
    if (event.mods.isPopupMenu())
        menu.show();
}

bool TamselEditor::keyPressed (const juce::KeyPress& key)
{
    using juce::KeyPress, juce::ModifierKeys;
    const auto command = ModifierKeys::commandModifier;

    if (key == KeyPress ('z', command, 0))
        menu.undo();
    else if (key == KeyPress ('z', command | ModifierKeys::shiftModifier, 0)
#if JUCE_WINDOWS
             || key == KeyPress ('y', command, 0)
#endif
    )
        menu.redo();
    else if (key == KeyPress (KeyPress::pageDownKey))
        menu.stepPreset (1);
    else if (key == KeyPress (KeyPress::pageUpKey))
        menu.stepPreset (-1);
    else
        return false;
    return true;
}

void TamselEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    applyScale();
}

void TamselEditor::setWindowScale (float scale)
{
    windowScale = scale;
    applyScale();
}

void TamselEditor::applyScale()
{
    const auto scale = hostScale * windowScale;
    if (getTransform() != juce::AffineTransform::scale (scale))
        juce::AudioProcessorEditor::setScaleFactor (scale);
}

void TamselEditor::closeDialogs()
{
    // A dialog still open must go with the editor: it draws with the menu's look, which goes too.
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* dialog = dynamic_cast<juce::AlertWindow*> (getChildComponent (i)))
            delete dialog;
}
} // namespace halvek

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
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();
    const auto plain = ! mods.isAnyModifierKeyDown();
    const auto command = mods.isCommandDown() && ! mods.isAltDown();
    const auto letter = juce::CharacterFunctions::toUpperCase (key.getTextCharacter());
    const auto isLetter = [&] (juce::juce_wchar wanted) { return code == wanted || code == wanted + 32 || letter == wanted; };

    if (command && isLetter ('Z'))
        mods.isShiftDown() ? menu.redo() : menu.undo();
#if JUCE_WINDOWS
    else if (command && ! mods.isShiftDown() && isLetter ('Y'))
        menu.redo();
#endif
    else if (plain && code == juce::KeyPress::pageDownKey)
        menu.stepPreset (1);
    else if (plain && code == juce::KeyPress::pageUpKey)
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

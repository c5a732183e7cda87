/*
 * Builds the Options menu afresh at each click, the framework's items first and then, while a
 * TamselEditor is open, that editor's own entries.
 */
#include "ProgramWindow.h"

#include <TamselEditor.h>

void ProgramWindow::buttonClicked (juce::Button*)
{
    // The framework's own items, as it offers them.
    juce::PopupMenu menu;
    const auto add = [&] (int item, const juce::String& text) {
        // The number is the code handleMenuResult acts on. Each item carries its own action, so
        // showMenuAsync needs no result callback.
        menu.addItem (text, [this, item] { handleMenuResult (item); });
    };
    add (1, TRANS ("Audio/MIDI Settings..."));
    menu.addSeparator();
    add (2, TRANS ("Save current state..."));
    add (3, TRANS ("Load a saved state..."));
    menu.addSeparator();
    add (4, TRANS ("Reset to default state"));

    if (auto* processor = getAudioProcessor())
        if (auto* editor = dynamic_cast<halvek::TamselEditor*> (processor->getActiveEditor()))
        {
            menu.setLookAndFeel (&editor->getMenu().getLook());
            menu.addSeparator();
            const auto plugInMenu = editor->getMenu().build();
            // Only the top level is walked; a submenu travels inside its item.
            for (juce::PopupMenu::MenuItemIterator item (plugInMenu); item.next();)
                menu.addItem (item.getItem());
        }

    menu.showMenuAsync (juce::PopupMenu::Options());
}

/*
 * Builds name prompts, confirmations and notices as alert windows that live inside the editor.
 * Each entry point creates its window through makeDialog, adds its buttons, then hands it to show,
 * which places it, makes it modal and returns without waiting. The answer arrives later through a
 * callback, so whatever that callback holds must still be valid by then.
 */
#include "MenuDialogs.h"

namespace halvek
{
namespace
{
    const juce::String nameField = "name";

    enum Answer
    {
        // Zero is also the result of Escape and of a window that goes away unanswered, so both
        // count as Cancel.
        cancelled = 0,
        accepted = 1
    };

    juce::AlertWindow* makeDialog (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                                   const juce::String& message)
    {
        auto* dialog = new juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, &editor);
        // The window borrows the look without owning it, so the look must outlive the window.
        dialog->setLookAndFeel (&look);
        dialog->setEscapeKeyCancels (true);
        return dialog;
    }

    // A child of the editor, scaled with it, modal until answered, and deleted once dismissed. On a page too
    // narrow for it, it is drawn smaller rather than cut off.
    void show (juce::Component& editor, juce::AlertWindow* dialog, std::function<void (int)> onAnswer)
    {
        editor.addAndMakeVisible (dialog);
        // Leaves 8 pixels free on each side: a page 240 wide has room for 224, so a window 448
        // wide gets a fit of at most 0.5. The 1.0 keeps small windows from being enlarged.
        const auto room = editor.getLocalBounds().reduced (8).toFloat();
        const auto size = dialog->getLocalBounds().toFloat();
        const auto fit = juce::jmin (1.0f, room.getWidth() / size.getWidth(), room.getHeight() / size.getHeight());
        const auto placed = size.withSize (size.getWidth() * fit, size.getHeight() * fit).withCentre (room.getCentre());
        // The scale works about the editor's origin, so the window must sit at 0, 0 first; any
        // other position would be scaled too and the centring would miss.
        dialog->setTopLeftPosition (0, 0);
        dialog->setTransform (juce::AffineTransform::scale (fit).translated (placed.getX(), placed.getY()));
        dialog->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onAnswer)), true);

        // The keys go to the dialog itself, its name field if it has one, wherever the host had put them: its
        // Return and Escape answer it then.
        if (auto* field = dialog->getTextEditor (nameField))
        {
            field->grabKeyboardFocus();
        }
        else
        {
            dialog->setWantsKeyboardFocus (true);
            dialog->grabKeyboardFocus();
        }
    }
} // namespace

void MenuDialogs::askForName (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                              const juce::String& action, const juce::String& initialName,
                              std::function<void (const juce::String&)> answer)
{
    auto* dialog = makeDialog (editor, look, title, {});
    dialog->addTextEditor (nameField, initialName, "Name:");
    dialog->addButton (action, accepted, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", cancelled, juce::KeyPress (juce::KeyPress::escapeKey));
    if (auto* field = dialog->getTextEditor (nameField))
        field->selectAll();

    // The name is read from the window when the answer arrives, and the callback runs before the
    // modal state deletes the window. The safe pointer covers a window that went away first.
    juce::Component::SafePointer<juce::AlertWindow> safeDialog (dialog);
    show (editor, dialog, [safeDialog, onName = std::move (answer)] (int result) {
        if (result == accepted && safeDialog != nullptr)
            onName (safeDialog->getTextEditorContents (nameField));
    });
}

void MenuDialogs::confirm (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                           const juce::String& message, const juce::String& action, std::function<void()> confirmed)
{
    auto* dialog = makeDialog (editor, look, title, message);
    dialog->addButton (action, accepted, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", cancelled, juce::KeyPress (juce::KeyPress::escapeKey));
    show (editor, dialog, [onYes = std::move (confirmed)] (int result) {
        if (result == accepted)
            onYes();
    });
}

void MenuDialogs::tell (juce::Component& editor, juce::LookAndFeel& look, const juce::String& title,
                        const juce::String& message)
{
    auto* dialog = makeDialog (editor, look, title, message);
    dialog->addButton ("OK", accepted, juce::KeyPress (juce::KeyPress::returnKey));
    show (editor, dialog, [] (int) {});
}
} // namespace halvek

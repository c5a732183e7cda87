/*
 * Sets the colours and fonts with which JUCE draws the plug-in's popup menu, alert windows,
 * buttons and text fields. The constructor fills the colour table once, and JUCE calls the font
 * overrides when it lays out or draws such an element. It takes effect where a menu or window is
 * given this look, as PluginMenu and MenuDialogs do.
 */
#include "MenuLook.h"

#include "drawing/PanelFont.h"

namespace halvek
{
namespace
{
    const juce::Colour walnut (0xff2a1d14), walnutLight (0xff3b2a1d), cream (0xfff9e6c6), brass (0xffb88a4a),
        dimmed (0xff8c7a66), ink (0xff1a120c);
} // namespace

MenuLook::MenuLook()
{
    setColour (juce::PopupMenu::backgroundColourId, walnut);
    setColour (juce::PopupMenu::textColourId, cream);
    setColour (juce::PopupMenu::headerTextColourId, brass);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, brass);
    // Goes with the brass row set above: cream, the normal text colour, would stand out poorly on
    // it.
    setColour (juce::PopupMenu::highlightedTextColourId, ink);

    setColour (juce::AlertWindow::backgroundColourId, walnut);
    setColour (juce::AlertWindow::textColourId, cream);
    setColour (juce::AlertWindow::outlineColourId, brass);
    setColour (juce::TextButton::buttonColourId, walnutLight);
    setColour (juce::TextButton::buttonOnColourId, brass);
    setColour (juce::TextButton::textColourOffId, cream);
    setColour (juce::TextButton::textColourOnId, ink);
    setColour (juce::TextEditor::backgroundColourId, ink);
    setColour (juce::TextEditor::textColourId, cream);
    setColour (juce::TextEditor::highlightColourId, brass.withAlpha (0.5f));
    setColour (juce::TextEditor::outlineColourId, dimmed);
    setColour (juce::TextEditor::focusedOutlineColourId, brass);
    setColour (juce::CaretComponent::caretColourId, cream);
}

juce::Font MenuLook::getPopupMenuFont() { return makePanelFont (15.0f, juce::Font::plain); }
juce::Font MenuLook::getAlertWindowTitleFont() { return makePanelFont (16.0f); }
juce::Font MenuLook::getAlertWindowMessageFont() { return makePanelFont (14.0f, juce::Font::plain); }
juce::Font MenuLook::getAlertWindowFont() { return makePanelFont (13.0f, juce::Font::plain); }
juce::Font MenuLook::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Text takes 60 % of the button's height, up to 15: a height of 20 gives 12, and from 25
    // upwards it stays at 15.
    return makePanelFont (juce::jmin (15.0f, (float) buttonHeight * 0.6f));
}
} // namespace halvek

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvek
{
// The plug-in's menu and its dialogs in the panel's colours: dark walnut, cream text, a brass highlight, and the
// panel's Arial.
class MenuLook : public juce::LookAndFeel_V4
{
public:
    MenuLook();

    juce::Font getPopupMenuFont() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
};
} // namespace halvek

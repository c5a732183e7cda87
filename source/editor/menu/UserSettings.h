#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

namespace halvek
{
// What the user chooses once for every plug-in of ours, in a small file in the platform's usual place for it:
// $XDG_CONFIG_HOME/Halvek (~/.config/Halvek) on Linux, %APPDATA%\Halvek on Windows.
struct UserSettings
{
    // The window's sizes the menu offers, for hosts that pass no display scale.
    static constexpr std::array<float, 4> windowScales { 1.0f, 1.25f, 1.5f, 2.0f };

    static juce::File file();

    // 1 when none was chosen or the file holds no size we offer.
    static float windowScale();
    static bool setWindowScale (float scale);
};
} // namespace halvek

#pragma once

// The plug-in's menu as a user reaches it: where a right-click opens it, and its items as the keys count them.

#include <juce_graphics/juce_graphics.h>

namespace halvek::test
{
// A point of the panel that no control covers, at the top of the page above the art.
inline const juce::Point<int> offTheControls (20, 20);

// The menu's items from the top as the keys count them, which pass over what cannot be chosen, while the user has no
// presets of their own. The presets submenu holds the four factory presets, then the user's.
enum TopItem
{
    presets = 1,
    savePreset = 2,
    // With presets of the user's, Rename… and Delete… can be chosen too, and the items after them come two further down.
    renamePreset = 3,
    deletePreset = 4,
    userPresetItems = 2,
    slotA = 4,
    slotB = 5,
    // With one of undo and redo possible, that one, and the window's sizes after it; with neither, the sizes there.
    undoOrRedo = 8,
    windowSize = 8,
    windowSizeAfterUndoOrRedo = 9
};

// The window's sizes in their submenu.
enum WindowSizeItem
{
    at100Percent = 1,
    at150Percent = 3
};
} // namespace halvek::test

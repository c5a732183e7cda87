#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvek
{
// Replaces the backdrop by a private copy and refills the painted captions the editor draws
// itself: only the page's own label for a section page, all seven regions for the full panel.
void eraseBackdropLabels (juce::Image& backdrop, int variantIndex);
} // namespace halvek

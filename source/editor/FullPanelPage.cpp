/*
 * Fills the panel white, then draws the scaled backdrop over it.
 */
#include "TamselEditor.h"

namespace halvek
{
void TamselEditor::paintFullPanel (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffff));
    g.drawImageAt (pictures.backdropScaled, 0, 0);
}
} // namespace halvek

#include "TamselEditor.h"

namespace halvek
{
void TamselEditor::paint (juce::Graphics& g)
{
    if (variantIndex >= 0)
        paintSingleSectionPage (g, variantIndex);
    else
        paintFullPanel (g);
}
} // namespace halvek

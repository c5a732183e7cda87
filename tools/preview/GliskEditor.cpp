#include "GliskEditor.h"

#include <SectionTable.h>
#include <layout/ControlTables.h>

namespace halvek::preview
{
namespace
{
    constexpr int gliskRow = 2;
} // namespace

GliskEditor::GliskEditor()
    : processor (gliskRow),
      owned (host::openEditor (processor)),
      editor (dynamic_cast<TamselEditor&> (*owned))
{
}

juce::Image GliskEditor::paintPage (int width, int height, float amount)
{
    editor.setSize (width, height);

    // Set as a host sets it, so the dial's value text follows.
    auto& air = *processor.getParameterState().getParameter (sectionTable[gliskRow].amountId);
    air.setValueNotifyingHost (air.convertTo0to1 (amount));

    // No clock runs here: the eased values are placed where the clock would bring them to rest.
    auto& dial = editor.getDial (gliskRow + firstSectionDial);
    dial.shownValue = (float) dial.getValue();
    dial.shownProportion = (float) dial.valueToProportionOfLength (dial.getValue());

    // Part-way through the film, turned a little, the spots on the near side and a moderate
    // high band: a still that shows every layer of the sun.
    auto& sun = editor.getAnimation();
    sun.gliskDrift = 10.3f;
    sun.gliskSpin = 0.35f;
    sun.gliskTurn = 0.5f;
    sun.highGlow = 0.5f;

    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}
} // namespace halvek::preview

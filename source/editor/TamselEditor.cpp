/*
 * Builds the editor's controls and ties them to the processor's parameters, then starts the clock
 * that animates them. The constructor takes one of two paths: a variant of zero or more gets a
 * page with that section's dial alone, a negative one gets the full panel with the dials, limiter
 * switch and faders. Each control follows the same order: style, attachment to its parameter, then
 * the eased start values read from what the attachment loaded. Value callbacks do little more than
 * wake the clock, which returns at once unless it is resting. The destructor undoes the shared
 * links while the members they point to still exist.
 */
#include "TamselEditor.h"

#include "layout/ControlTables.h"
#include "layout/FullPanelLayout.h"
#include "layout/SectionPageLayout.h"
#include "menu/UserSettings.h"
#include "pictures/EmbeddedArtwork.h"

#include <CorvaneFinish.h>
#include <SectionTable.h>

namespace halvek
{
namespace
{
    constexpr int dialValueBoxWidth = 62, dialValueBoxHeight = 19;
    const juce::Colour transparent (0x00000000);

    // Index 0 takes the first slot of the chain and any other index below firstSectionDial takes
    // the last. From firstSectionDial on, the index minus that offset is the row in sectionTable,
    // so the first section dial reads row 0.
    const char* amountIdOfDial (int dialIndex)
    {
        if (dialIndex < firstSectionDial)
            return chainSlots[dialIndex == 0 ? 0 : chainSlots.size() - 1].parameterId;
        return sectionTable[(size_t) (dialIndex - firstSectionDial)].amountId;
    }
} // namespace

TamselEditor::TamselEditor (CorvaneFinish& owner, juce::AudioProcessorValueTreeState& parameters,
                            const std::atomic<float>* gainReduction, DisplayFeed* displayFeed, int variant)
    : juce::AudioProcessorEditor (owner),
      variantIndex (variant),
      gainReductionSource (gainReduction),
      feed (displayFeed),
      animation (juce::Time::getMillisecondCounterHiRes()),
      menu (owner, *this, [this] (float scale) { setWindowScale (scale); }),
      windowScale (UserSettings::windowScale())
{
    // The underlay covers every pixel, so the host's window need not paint beneath it first.
    setOpaque (true);

    const auto knob = loadEmbeddedImage ("TamselKnob_png");

    if (variantIndex >= 0)
    {
        pictures.prepareSectionPage (variantIndex);
        // Adding the offset here makes configureDial arrive back at variantIndex as its row. The
        // other dials of the array stay unconfigured and are not added to the page.
        configureDial (variantIndex + firstSectionDial, parameters, knob);
        setWindowShape (sectionPageMinWidth, sectionPageMinHeight, sectionPageMaxWidth, sectionPageMaxHeight, 0.75,
                        sectionPageWidth, sectionPageHeight);
    }
    else
    {
        pictures.prepareFullPanel (metalLook.faderCapImage);

        for (int d = 0; d < dialCount; ++d)
            configureDial (d, parameters, knob);

        setUpLimiterSwitch (parameters);

        for (int i = 0; i < (int) faders.size(); ++i)
            setUpFader (i, parameters);

        setWindowShape (fullPanelMinWidth, fullPanelMinHeight, fullPanelMaxWidth, fullPanelMaxHeight, 3.0, 1200, 400);
    }

    // Keys reach the editor from any control that does not take them itself.
    setWantsKeyboardFocus (true);
    applyScale();

    // Last, so no tick ever sees a half-built editor.
    startClock();
}

// Gaining a window does not set the flag here; it only wakes the clock, whose next tick asks
// showingWatch whether the editor can really be seen.
void TamselEditor::parentHierarchyChanged()
{
    // Off every window, nobody looks: the processor can stop filling the feed at once.
    if (getPeer() == nullptr)
        feed->editorShowing.store (false);
    else
        wakeClock();
}

void TamselEditor::visibilityChanged()
{
    // Called for hiding as well as showing; the tick finds out which.
    wakeClock();
}

TamselEditor::~TamselEditor()
{
    // First of all, so the processor stops filling the feed at once.
    feed->editorShowing.store (false);
    stopTimer();
    // The watch is a member and goes before the component base does, so it is unregistered while
    // it is still alive.
    removeMouseListener (&interactionWatch);
    closeDialogs();

    // The dials refer to metalLook without owning it. Clearing the link changes nothing for dials
    // that a section page never configured.
    for (auto& dial : dials)
        dial.setLookAndFeel (nullptr);
    for (auto& fader : faders)
        fader.setLookAndFeel (nullptr);
}

// The aspect is width over height: 3.0 goes with 1200 by 400.
void TamselEditor::setWindowShape (int minWidth, int minHeight, int maxWidth, int maxHeight, double aspect, int width,
                                   int height)
{
    setResizable (true, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    getConstrainer()->setFixedAspectRatio (aspect);
    // Comes last because it calls resized() at once, and setSize does not pass through the
    // constrainer, so the given size must already fit the ratio and limits.
    setSize (width, height);
}

void TamselEditor::configureDial (int dialIndex, juce::AudioProcessorValueTreeState& parameters,
                                  const juce::Image& knobPicture)
{
    auto& dial = dials[(size_t) dialIndex];
    const auto isSection = dialIndex >= firstSectionDial;
    // Negative for INPUT and OUTPUT, so it may index the section arrays only where isSection
    // holds.
    const auto row = dialIndex - firstSectionDial;

    dial.knobImage = knobPicture;
    dial.setLookAndFeel (&metalLook);
    dial.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    dial.setTextBoxStyle (isSection ? juce::Slider::TextBoxBelow : juce::Slider::TextBoxAbove, false,
                          dialValueBoxWidth, dialValueBoxHeight);
    dial.setColour (juce::Slider::textBoxTextColourId, juce::Colour (dialIdentities[dialIndex].textColour));
    dial.setColour (juce::Slider::textBoxBackgroundColourId, transparent);
    dial.setColour (juce::Slider::textBoxOutlineColourId, transparent);
    dial.setName (dialIdentities[dialIndex].name);

    if (isSection)
    {
        // Must precede the focus line below, since isSectionDial() tests this pointer. An unknown
        // id leaves it null, and the dial then acts as a plain knob.
        dial.enabledParameter = parameters.getParameter (sectionTable[(size_t) row].enabledId);
        dial.setTooltip ("Drag to adjust. Click or press Space to switch this section on or off.");
        // Space can only reach a dial that can hold the keyboard focus; a click gives it.
        dial.setWantsKeyboardFocus (dial.isSectionDial());
    }

    addAndMakeVisible (dial);

    const auto* amountId = amountIdOfDial (dialIndex);
    // The attachment gives the slider its range, its stored value and its own text functions.
    // Everything below that reads the value or replaces those functions has to come after it.
    if (parameters.getParameter (amountId) != nullptr)
        dialAttachments[(size_t) dialIndex] =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, amountId, dial);

    dial.shownProportion = (float) dial.valueToProportionOfLength (dial.getValue());

    if (! isSection)
    {
        // Only the display is replaced; typed text is still read by the attachment's function.
        dial.textFromValueFunction = Dial::decibelText;
        dial.onValueChange = [this] { wakeClock(); };
    }
    else
    {
        // The two functions are inverses up to rounding: 0.35 shows as 35 %, and a typed 35 is
        // divided by 100 to 0.35 again.
        dial.textFromValueFunction = Dial::percentText;
        dial.valueFromTextFunction = Dial::percentFromText;
        dial.shownValue = (float) dial.getValue();

        // The section's art follows its amount.
        dial.onValueChange = [this, row] {
            // The bounds are looked up when the value changes, not captured, so the right area is
            // repainted after a resize.
            repaint (sectionArtBounds[(size_t) row]);
            wakeClock();
        };

        if (dial.enabledParameter != nullptr)
        {
            // Starts at the stored switch state, so opening the editor shows no fade.
            dial.enabledLevel = dial.enabledParameter->getValue();
            // Only repaints; the clock moves the eased level.
            switchAttachments[(size_t) row] = std::make_unique<juce::ParameterAttachment> (
                *dial.enabledParameter,
                [this, dialIndex, row] (float) {
                    // Repaints through the editor, in whose coordinates getBounds() is given, so
                    // the face beneath the dial is redrawn along with it.
                    repaint (dials[(size_t) dialIndex].getBounds());
                    repaint (sectionArtBounds[(size_t) row]);
                    wakeClock();
                },
                nullptr);
        }
    }

    // The box still holds text made before the formatting function was replaced.
    dial.updateText();
}

void TamselEditor::setUpLimiterSwitch (juce::AudioProcessorValueTreeState& parameters)
{
    limiterSwitch.setButtonText ("Limiter");
    limiterSwitch.setTooltip ("Enable or bypass the Brantell limiter");
    addAndMakeVisible (limiterSwitch);

    if (parameters.getParameter (limiterEnabledId) != nullptr)
        limiterSwitchAttachment =
            std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, limiterEnabledId, limiterSwitch);

    // Its eased lamp and glow follow the key and the parameter.
    limiterSwitch.onStateChange = [this] { wakeClock(); };
    limiterSwitch.onClick = [this] { wakeClock(); };

    // The first frame shows the stored state without a fade.
    limiterSwitch.onLevel = limiterSwitch.getToggleState() ? 1.0f : 0.0f;
    // The look holds its own copy of the level, so both must start equal.
    metalLook.limiterOnLevel = limiterSwitch.onLevel;
}

void TamselEditor::setUpFader (int index, juce::AudioProcessorValueTreeState& parameters)
{
    auto& fader = faders[(size_t) index];
    const auto& identity = faderIdentities[index];

    fader.setLookAndFeel (&metalLook);
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff342411));
    fader.setColour (juce::Slider::textBoxOutlineColourId, transparent);
    fader.setColour (juce::Slider::textBoxBackgroundColourId, transparent);
    fader.setColour (juce::Slider::trackColourId, juce::Colour (0xff8e572a));
    fader.setName (identity.name);
    fader.setTooltip (identity.tooltip);
    addAndMakeVisible (fader);

    if (parameters.getParameter (identity.parameterId) != nullptr)
        faderAttachments[(size_t) index] =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, identity.parameterId, fader);

    // Read after the attachment has loaded the parameter, so the fader does not glide from its
    // default to the stored value on opening.
    fader.shownValue = (float) fader.getValue();
    fader.onValueChange = [this] { wakeClock(); };
}
} // namespace halvek

// The section dial through real mouse and key events: a click switches, a drag turns, and the
// host hears exactly one gesture per action.

#include "EditorHarness.h"

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    constexpr int gliskVariant = 2;
    // The same index reaches the same section on the full panel, where the last test in this file
    // finds this dial at row 2, index 2 + 2.
    constexpr int gliskDial = 4;
    constexpr int fullPanel = -1;

    // Opens the editor anew for each test. The harness has to stay the first member: the dial,
    // both parameters and the log are initialised from it, and they refer to objects it holds.
    struct GliskPage : ::testing::Test
    {
        EditorHarness harness { gliskVariant };
        TamselEditor::Dial& dial = harness.editor.getDial (gliskDial);
        juce::RangedAudioParameter& amount = harness.parameter ("air");
        juce::RangedAudioParameter& enabled = harness.parameter ("glisk_enabled");
        GestureLog log { harness.processor };
        juce::Point<float> knobCentre = dial.knobArea.getCentre();

        // Builds a press on the dial without sending it. The tests send press, drag and release
        // separately when they need to look at the state in between.
        MousePress pressAt (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier,
                            int clicks = 1)
        {
            return { dial, position, buttons, clicks };
        }
    };

    TEST_F (GliskPage, AClickFlipsTheSectionWithOneGestureAndLeavesTheAmount)
    {
        // An amount away from its default makes an accidental reset or turn visible. Setting a
        // value this way opens no gesture, so the log for the amount still stands at zero.
        amount.setValueNotifyingHost (0.4f);
        ASSERT_EQ (enabled.getValue(), 1.0f);

        auto press = pressAt (knobCentre);
        press.press();
        EXPECT_TRUE (dial.pressed);
        EXPECT_GE (dial.pressGlow, 0.28f);
        // Two pixels along both axes is a distance of about 2.8, so the release must still count
        // as a click.
        press.dragTo (knobCentre.translated (2.0f, -2.0f)); // jitter under 4 pixels
        press.release (knobCentre.translated (2.0f, -2.0f));

        EXPECT_EQ (enabled.getValue(), 0.0f);
        EXPECT_EQ (log.begins (enabled), 1);
        EXPECT_EQ (log.ends (enabled), 1);
        EXPECT_EQ (log.begins (amount), 0);
        EXPECT_FLOAT_EQ (amount.getValue(), 0.4f);
        // The release has to lift the glow well above the 0.28 asked of the press, so a completed
        // click looks stronger than a button merely held down.
        EXPECT_GE (dial.pressGlow, 0.76f);
        EXPECT_FALSE (dial.pressed);
    }

    TEST_F (GliskPage, ADragOfFourPixelsOrMoreTurnsFromThePressPointAndNeverSwitches)
    {
        amount.setValueNotifyingHost (0.4f);

        auto press = pressAt (knobCentre);
        press.press();
        // One pixel short of the threshold. No gesture may open yet, because a release here would
        // still have to switch the section.
        press.dragTo (knobCentre.translated (0.0f, -3.0f));
        EXPECT_EQ (log.begins (amount), 0) << "still a click";

        // Recognised at 4 pixels: the drag counts from the press point, so 4 pixels up on a
        // 250-pixel full drag is +0.016, not +0.
        press.dragTo (knobCentre.translated (0.0f, -4.0f));
        EXPECT_TRUE (dial.dragging);
        EXPECT_EQ (log.begins (amount), 1);
        EXPECT_NEAR (amount.getValue(), 0.4f + 4.0f / 250.0f, 1.0e-4f);

        // Movement is measured from the press point, not from where the drag was recognised: 50
        // pixels give 0.4 + 0.2 = 0.6, whereas leaving out the first 4 would give 0.584.
        press.dragTo (knobCentre.translated (0.0f, -50.0f));
        EXPECT_NEAR (amount.getValue(), 0.4f + 50.0f / 250.0f, 1.0e-4f);
        EXPECT_EQ (log.ends (amount), 0) << "the gesture lasts until release";

        press.release (knobCentre.translated (0.0f, -50.0f));
        EXPECT_EQ (log.begins (amount), 1);
        EXPECT_EQ (log.ends (amount), 1);
        // The button came up over the same dial, but once a drag has been recognised the release
        // must not flip the section as well.
        EXPECT_EQ (log.begins (enabled), 0);
        EXPECT_EQ (enabled.getValue(), 1.0f);
        EXPECT_FALSE (dial.dragging);
    }

    TEST_F (GliskPage, ADoubleClickSwitchesTwiceAndReturnsTheAmountToItsDefaultInOneGesture)
    {
        amount.setValueNotifyingHost (0.7f);

        pressAt (knobCentre, juce::ModifierKeys::leftButtonModifier, 1).click();
        // The second press carries a click count of 2. JUCE reports a double click after the
        // second release, so the handler is called by hand in that place, once both clicks have
        // switched the section.
        const auto second = pressAt (knobCentre, juce::ModifierKeys::leftButtonModifier, 2);
        second.click();
        dial.mouseDoubleClick (second.at (knobCentre));

        EXPECT_EQ (enabled.getValue(), 1.0f) << "switched off and on again";
        EXPECT_EQ (log.begins (enabled), 2);
        // 0.0 is the amount's default. Its reset is a gesture of its own, separate from the two
        // that switched the section.
        EXPECT_EQ (amount.getValue(), 0.0f);
        EXPECT_EQ (log.begins (amount), 1);
        EXPECT_EQ (log.ends (amount), 1);
    }

    TEST_F (GliskPage, FastClicksAlternateBeforeTheLevelHasEased)
    {
        for (int i = 1; i <= 5; ++i)
        {
            pressAt (knobCentre).click();
            // Odd clicks switch off and even ones on. The next state must come from the parameter:
            // the eased level stays at 1.0 throughout, and a click that read it would switch off
            // each time.
            EXPECT_EQ (enabled.getValue(), i % 2 == 1 ? 0.0f : 1.0f) << "click " << i;
        }
        EXPECT_EQ (dial.enabledLevel, 1.0f) << "no tick has run";
        EXPECT_EQ (log.begins (enabled), 5);
    }

    TEST_F (GliskPage, OtherButtonsNeitherSwitchNorTurn)
    {
        amount.setValueNotifyingHost (0.4f);

        // A 60 pixel drag is far past the 4 pixel threshold, so with the left button it would turn
        // the knob. With these buttons the dial must not even count as pressed, or a release could
        // switch it.
        for (const auto button : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::middleButtonModifier })
        {
            auto press = pressAt (knobCentre, button);
            press.press();
            EXPECT_FALSE (dial.pressed);
            press.dragTo (knobCentre.translated (0.0f, -60.0f));
            press.release (knobCentre.translated (0.0f, -60.0f));
        }

        EXPECT_EQ (enabled.getValue(), 1.0f);
        EXPECT_FLOAT_EQ (amount.getValue(), 0.4f);
        EXPECT_EQ (log.begins (enabled) + log.begins (amount), 0);
        EXPECT_EQ (dial.pressGlow, 0.0f);
    }

    TEST_F (GliskPage, SpaceSwitchesButShiftSpaceAndOtherKeysGoToTheSlider)
    {
        // A true result means the dial has used the key. A false one, expected below for Space
        // with a modifier, leaves the key to others.
        EXPECT_TRUE (dial.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
        EXPECT_EQ (enabled.getValue(), 0.0f);
        EXPECT_EQ (log.begins (enabled), 1);

        for (const auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
            EXPECT_FALSE (dial.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys (mods), 0)));
        EXPECT_EQ (enabled.getValue(), 0.0f);
        EXPECT_EQ (log.begins (enabled), 1);

        // The slider's own keys still turn the knob.
        EXPECT_TRUE (dial.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
        // The amount starts at its default of zero, so one step up shows. The section is off by
        // now, and the key still turns the knob.
        EXPECT_GT (amount.getValue(), 0.0f);
    }

    TEST_F (GliskPage, TheDialCanHoldTheKeyboardFocusSoSpaceCanReachIt)
    {
        EXPECT_TRUE (dial.getWantsKeyboardFocus());
    }

    TEST_F (GliskPage, ValueTextsAndTypedValues)
    {
        // 0.125 is the tie: 12.5 per cent is shown as 12, the even neighbour, while 45.6 goes up
        // to 46.
        const std::pair<float, const char*> shown[] { { 0.456f, "46 %" }, { 0.125f, "12 %" }, { 1.0f, "100 %" }, { 0.0f, "0 %" } };
        for (const auto& [value, text] : shown)
        {
            amount.setValueNotifyingHost (value);
            EXPECT_EQ (dial.getTextFromValue (dial.getValue()), text);
            // The cast gives null both when the label is gone and when the component is of another
            // type; the assertion then ends the test before the pointer is used.
            auto* label = dynamic_cast<juce::Label*> (dial.valueLabel.getComponent());
            ASSERT_NE (label, nullptr);
            EXPECT_EQ (label->getText(), text);
        }

        // A typed number is read as a percentage with or without the sign, and text without a
        // number gives zero. The last two have exponents of many digits: a hugely negative one
        // must come out as 0, and a zero-padded 1 must still count as 1, so that 4.6e1 is 46 per
        // cent.
        const std::pair<const char*, double> typed[] { { "46 %", 0.46 }, { "46", 0.46 }, { "loud", 0.0 }, { "12.5%", 0.125 },
                                                       { "5e-99999999999", 0.0 }, { "4.6e0000000000001", 0.46 } };
        for (const auto& [text, value] : typed)
            EXPECT_DOUBLE_EQ (dial.getValueFromText (text), value) << text;
    }

    TEST (FullPanelDials, GainDialsDragAtOnceShowDecibelsAndIgnoreSpace)
    {
        EditorHarness harness (fullPanel);
        auto& input = harness.editor.getDial (0);
        auto& gain = harness.parameter ("in");
        GestureLog log (harness.processor);

        // Parameters are set in the range 0 to 1, so decibels are converted on the way in and back
        // again before they are compared below.
        gain.setValueNotifyingHost (gain.convertTo0to1 (-24.0f));
        EXPECT_EQ (input.getTextFromValue (input.getValue()), "-24.0 dB");
        gain.setValueNotifyingHost (gain.convertTo0to1 (0.0f));
        EXPECT_EQ (input.getTextFromValue (input.getValue()), "0.0 dB");

        const auto centre = input.knobArea.getCentre();
        const MousePress press { input, centre };
        press.press();
        // A gain dial has no section to switch, so it need not wait for 4 pixels of movement to
        // tell a click from a drag.
        EXPECT_EQ (log.begins (gain), 1) << "a gain dial starts its drag on the press";
        press.dragTo (centre.translated (0.0f, -25.0f));
        press.release (centre.translated (0.0f, -25.0f));
        EXPECT_EQ (log.ends (gain), 1);
        EXPECT_GT (gain.convertFrom0to1 (gain.getValue()), 0.0f);

        // A double-click returns the gain to 0 dB.
        const MousePress twice { input, centre, juce::ModifierKeys::leftButtonModifier, 2 };
        // The drag has left the gain above 0 dB, so returning to 0 is a real change here.
        input.mouseDoubleClick (twice.at (centre));
        EXPECT_NEAR (gain.convertFrom0to1 (gain.getValue()), 0.0f, 1.0e-4f);

        // With nothing to switch, Space is reported as unused. The dial also declines the keyboard
        // focus, unlike the section dial tested above.
        EXPECT_FALSE (input.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
        EXPECT_FALSE (input.getWantsKeyboardFocus());
    }

    TEST (FullPanelDials, EverySectionDialSwitchesItsOwnSection)
    {
        EditorHarness harness (fullPanel);
        const char* switches[] { "body_enabled", "tape_enabled", "glisk_enabled", "attack_enabled", "density_enabled" };

        for (int row = 0; row < 5; ++row)
        {
            // The section dials follow the first two on the full panel, so row 0 is dial 2.
            auto& dial = harness.editor.getDial (row + 2);
            MousePress { dial, dial.knobArea.getCentre() }.click();

            // Clicks add up from row to row: after row 1 the first two switches read 0 and the
            // other three still read 1. Checking all five each time also catches a dial wired to
            // another section's switch.
            for (int other = 0; other < 5; ++other)
                EXPECT_EQ (harness.parameter (switches[other]).getValue(), other <= row ? 0.0f : 1.0f)
                    << "after clicking " << dial.getName() << ", " << switches[other];
        }
    }
} // namespace
} // namespace halvek::test

// The limiter switch, the faders and the metal look, painted into images and read back.

#include "EditorHarness.h"

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    // Passed to the harness and to the processor alike. Tests that use it can reach the limiter
    // switch and both faders.
    constexpr int fullPanel = -1;
    using RF = juce::Rectangle<float>;

    // Compares with a small tolerance because the bounds come from float arithmetic, where an
    // exact comparison could fail on rounding alone.
    void expectNear (RF actual, RF expected)
    {
        EXPECT_NEAR (actual.getX(), expected.getX(), 1.0e-4f);
        EXPECT_NEAR (actual.getY(), expected.getY(), 1.0e-4f);
        EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1.0e-4f);
        EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1.0e-4f);
    }

    struct CapCase
    {
        float pressDepth;
        RF cap;
    };

    TEST (LimiterSwitch, TheCapSinksAndShrinksWithThePress)
    {
        // Pressing insets the cap by up to 0.5 on each side and moves it down by up to 1.2, both
        // in proportion to the depth. At 0.45 the left edge is 2.2 + 0.225 = 2.425, the top is 2.2
        // + 0.225 + 0.54 = 2.965 and the width is 30.6 - 0.45 = 30.15.
        const CapCase cases[] { { 0.0f, { 2.2f, 2.2f, 30.6f, 13.6f } },
                                { 0.45f, { 2.425f, 2.965f, 30.15f, 13.15f } },
                                { 1.0f, { 2.7f, 3.9f, 29.6f, 12.6f } } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.pressDepth);
            expectNear (TamselEditor::LimiterSwitch::capBounds (35.0f, 18.0f, c.pressDepth), c.cap);
        }

        // Fully pressed, the margins take 5.4 from each dimension, which would leave a 1 by 1
        // switch at -4.4. The size has to stop at exactly zero instead of turning negative.
        const auto tiny = TamselEditor::LimiterSwitch::capBounds (1.0f, 1.0f, 1.0f);
        EXPECT_EQ (tiny.getWidth(), 0.0f);
        EXPECT_EQ (tiny.getHeight(), 0.0f);
    }

    struct LampCase
    {
        bool on;
        juce::uint32 lamp;
    };

    // Sets the button's state and its eased level independently, so a test can paint a moment in
    // mid-fade or a state the level has not caught up with. The level is written after the toggle
    // so that the one asked for is what gets painted. At scale 1.0 an image pixel is a component
    // pixel, which lets the tests use component coordinates.
    juce::Image paintSwitch (bool on, float onLevel)
    {
        TamselEditor::LimiterSwitch limiter;
        limiter.setSize (35, 18);
        limiter.setToggleState (on, juce::dontSendNotification);
        limiter.onLevel = onLevel;
        return limiter.createComponentSnapshot (limiter.getLocalBounds(), true, 1.0f);
    }

    TEST (LimiterSwitch, TheLampFollowsTheEasedLevel)
    {
        const LampCase cases[] { { false, 0xff645342 }, { true, 0xffffd484 } };

        // The lamp sits at (7.402, 9.0) with radius 1.6; this pixel is wholly inside it.
        for (const auto& c : cases)
            EXPECT_EQ (paintSwitch (c.on, c.on ? 1.0f : 0.0f).getPixelAt (7, 9).getARGB(), c.lamp) << (c.on ? "on" : "off");
    }

    TEST (LimiterSwitch, TheLegendFollowsTheStateAtOnce)
    {
        // Half-way through a fade the colours are the same; only the legend tells ON from OFF.
        const auto off = paintSwitch (false, 0.5f), on = paintSwitch (true, 0.5f);
        // Counts changed pixels in the legend's area, while a change anywhere to the left of it
        // fails at once. Both pictures use level 0.5, so a difference near the lamp would mean
        // that its colour depends on the toggle state.
        int differing = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 35; ++x)
            {
                const auto legend = x >= 9; // right of the lamp
                const auto same = off.getPixelAt (x, y) == on.getPixelAt (x, y);
                differing += legend && ! same ? 1 : 0;
                EXPECT_TRUE (legend || same) << x << ", " << y;
            }
        // More than ten changed pixels are required, so that a stray edge pixel cannot pass for a
        // new legend.
        EXPECT_GT (differing, 10);
    }

    TEST (LimiterSwitch, AClickIsOneCompleteGestureAndRaisesTheGlow)
    {
        EditorHarness harness (fullPanel);
        auto& limiter = harness.editor.getLimiterSwitch();
        auto& parameter = harness.parameter ("limiter_enabled");
        GestureLog log (harness.processor);
        ASSERT_FALSE (limiter.getToggleState());
        EXPECT_EQ (limiter.onLevel, 0.0f);

        // The click goes through mouse events, so the parameter, the host's gesture log and the
        // glow are all reached the way a user's click would reach them.
        MousePress { limiter, { 17.0f, 9.0f } }.click();
        EXPECT_EQ (parameter.getValue(), 1.0f);
        EXPECT_EQ (log.begins (parameter), 1);
        EXPECT_EQ (log.ends (parameter), 1);
        // The glow is at its full value straight after the click, before a tick has been run by
        // the test.
        EXPECT_EQ (limiter.pressGlow, 1.0f);

        // The host switching it back flips the button without a press glow.
        limiter.pressGlow = 0.0f;
        // Stands in for automation from the host. The glow was set to zero just before, so a value
        // other than zero afterwards could only come from this change.
        parameter.setValueNotifyingHost (0.0f);
        EXPECT_FALSE (limiter.getToggleState());
        EXPECT_EQ (limiter.pressGlow, 0.0f);
    }

    TEST (LimiterSwitch, AnEditorOpenedWithTheLimiterOnShowsItLitAtOnce)
    {
        CorvaneFinish processor (fullPanel);
        // The parameter is switched on before an editor exists, so the editor gets no later change
        // to react to and must take the value up as it opens.
        processor.getParameterState().getParameter ("limiter_enabled")->setValueNotifyingHost (1.0f);
        const auto editor = host::openEditor (processor);
        // A cast to a reference throws if the editor is of another type, so the test fails here
        // and does not go on with a null pointer.
        auto& tamsel = dynamic_cast<TamselEditor&> (*editor);
        // The switch and the metal look hold separate copies of the level. Both must start at 1.0,
        // or one of them would fade in while the other is already lit.
        EXPECT_EQ (tamsel.getLimiterSwitch().onLevel, 1.0f);
        EXPECT_EQ (tamsel.getMetalLook().limiterOnLevel, 1.0f);
    }

    TEST (Faders, NamesTooltipsAndADragIsOneGesture)
    {
        EditorHarness harness (fullPanel);
        const std::tuple<int, const char*, const char*, const char*> faders[] {
            { 0, "Threshold", "limiter_threshold", "Threshold (dB)" },
            { 1, "Release", "limiter_release", "Release (original Brantell control)" },
        };

        for (const auto& [index, name, id, tooltip] : faders)
        {
            SCOPED_TRACE (name);
            auto& fader = harness.editor.getFader (index);
            auto& parameter = harness.parameter (id);
            GestureLog log (harness.processor);
            EXPECT_EQ (fader.getName(), name);
            EXPECT_EQ (fader.getTooltip(), tooltip);
            EXPECT_EQ (fader.getSliderStyle(), juce::Slider::LinearVertical);
            // shownValue is what the cap is drawn from, and it is a float while the slider's value
            // is a double, hence the cast. The two must agree on opening, or the cap would be seen
            // sliding to its place.
            EXPECT_EQ (fader.shownValue, (float) fader.getValue()) << "the cap shows in place at once";

            const auto before = parameter.getValue();
            const juce::Point<float> start ((float) fader.getWidth() / 2.0f, (float) fader.getHeight() / 2.0f);
            const MousePress press { fader, start };
            press.press();
            // Eight moves of 5 pixels, up to 40 above the start. Many value changes in one drag
            // must still reach the host as one begin and one end.
            for (int dy = 5; dy <= 40; dy += 5)
                press.dragTo (start.translated (0.0f, (float) -dy));
            press.release (start.translated (0.0f, -40.0f));

            EXPECT_NE (parameter.getValue(), before);
            EXPECT_EQ (log.begins (parameter), 1);
            EXPECT_EQ (log.ends (parameter), 1);
            // The fader has to word its value exactly as the parameter does, so that the editor
            // and the host show the same text.
            EXPECT_EQ (fader.getTextFromValue (fader.getValue()), parameter.getCurrentValueAsText());
        }
    }

    // The mean of a square of pixels, as a colour.
    juce::Colour meanOf (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Sums the red, green and blue of the pixels and divides by their number. The area must
        // not be empty, since its size is the divisor; alpha is ignored and the result is opaque.
        float r = 0, g = 0, b = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                r += c.getFloatRed();
                g += c.getFloatGreen();
                b += c.getFloatBlue();
            }
        const auto n = (float) area.getWidth() * (float) area.getHeight();
        return juce::Colour::fromFloatRGBA (r / n, g / n, b / n, 1.0f);
    }

    TEST (MetalLook, AnOffDialIsWashedGreyAndItsPointerFollowsTheEasedValue)
    {
        EditorHarness harness (2);
        auto& dial = harness.editor.getDial (4);
        // knobArea is relative to the dial. Adding the dial's position moves it into the
        // coordinates of the editor, which is what the rendered pictures show.
        const auto knob = dial.knobArea.toNearestInt() + dial.getPosition();
        // A third is taken off at each side, leaving the middle third of the knob: 90 pixels wide
        // would give a patch of 30. This keeps the rim and the panel around it out of the mean.
        const auto patch = knob.reduced (knob.getWidth() / 3);

        const auto on = harness.render();
        // Written directly in place of letting ticks ease it, so the next render shows the end of
        // the fade.
        dial.enabledLevel = 0.0f;
        const auto off = harness.render();
        EXPECT_LT (meanOf (off, patch).getSaturation(), meanOf (on, patch).getSaturation());

        // The pointer is drawn from the eased proportion: a parameter jump moves nothing yet.
        dial.enabledLevel = 1.0f;
        harness.parameter ("air").setValueNotifyingHost (1.0f);
        const auto differing = [&knob] (const juce::Image& a, const juce::Image& b) {
            int count = 0;
            for (int y = knob.getY(); y < knob.getBottom(); ++y)
                for (int x = knob.getX(); x < knob.getRight(); ++x)
                    count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
            return count;
        };
        // The level is back at 1.0 and the shown proportion is untouched, so this picture must
        // equal the first pixel for pixel although the parameter has already jumped.
        const auto jumped = harness.render();
        EXPECT_EQ (differing (on, jumped), 0);

        // Moves the shown proportion to where the parameter already is, as the easing would in the
        // end. The change has to exceed one knob width of pixels, more than a slight shift in
        // shading would need to explain it.
        dial.shownProportion = 1.0f;
        EXPECT_GT (differing (jumped, harness.render()), knob.getWidth()) << "the pointer turned";
    }

    TEST (MetalLook, OnlyTaggedLabelsAreEngraved)
    {
        TamselEditor::MetalLook look;
        juce::Label plain, tagged;
        // Both labels get the same look, text, size and colour, so the property set on one of them
        // below is the sole cause of a difference between them.
        for (auto* label : { &plain, &tagged })
        {
            label->setLookAndFeel (&look);
            label->setText ("46 %", juce::dontSendNotification);
            label->setSize (80, 24);
            label->setColour (juce::Label::textColourId, juce::Colours::black);
        }
        tagged.getProperties().set ("tamsel-percent", true);

        // The yardstick is the same label drawn by JUCE's stock V4 look. The untagged label must
        // match it exactly, which shows that the metal look leaves ordinary labels alone.
        juce::Label reference;
        reference.setText ("46 %", juce::dontSendNotification);
        reference.setSize (80, 24);
        reference.setColour (juce::Label::textColourId, juce::Colours::black);
        juce::LookAndFeel_V4 v4;
        reference.setLookAndFeel (&v4);

        const auto plainImage = plain.createComponentSnapshot (plain.getLocalBounds(), true, 1.0f);
        const auto referenceImage = reference.createComponentSnapshot (reference.getLocalBounds(), true, 1.0f);
        const auto taggedImage = tagged.createComponentSnapshot (tagged.getLocalBounds(), true, 1.0f);

        int differsFromDefault = 0, engravedWarm = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
            {
                EXPECT_EQ (plainImage.getPixelAt (x, y), referenceImage.getPixelAt (x, y));
                const auto c = taggedImage.getPixelAt (x, y);
                differsFromDefault += c != referenceImage.getPixelAt (x, y) ? 1 : 0;
                // Counts nearly opaque pixels that are bright in red and weaker in blue. The
                // label's own text colour is black, with no red at all, so ordinary text cannot be
                // counted here.
                engravedWarm += c.getAlpha() > 200 && c.getRed() > 0xc0 && c.getBlue() < c.getRed() ? 1 : 0;
            }
        EXPECT_GT (differsFromDefault, 20);
        EXPECT_GT (engravedWarm, 5) << "the warm face of the engraving";

        // A look must not be destroyed while a component still uses it. v4 is declared after
        // reference and is therefore destroyed before it, so the labels have to let go of their
        // looks first.
        for (auto* label : { &plain, &tagged, &reference })
            label->setLookAndFeel (nullptr);
    }
} // namespace
} // namespace halvek::test

/*
 * Paints knobs and faders from photographs with shading laid under and over them, and falls back
 * to the V4 look for any slider that is not a Dial or a Fader. The drawing reads eased values
 * stored on the control or on this object, not the live position the slider passes in, so those
 * fields must be up to date before a repaint. limiterOnLevel is shared by all faders drawn through
 * one instance. Sizes are fractions of the control's width, so the artwork scales with it.
 */
#include "controls/MetalLook.h"

#include "controls/Dial.h"
#include "controls/Fader.h"

#include <cmath>

namespace halvek::tamsel
{
namespace
{
    constexpr int knurlCount = 28;

    // A soft ellipse of shade, darkest at its centre and gone at its bottom edge.
    juce::ColourGradient shadowGradient (juce::Rectangle<float> box, juce::Colour centre)
    {
        return { centre, box.getCentre(), centre.withAlpha (0.0f), { box.getCentreX(), box.getBottom() }, true };
    }

    // Angles run clockwise from the top, as JUCE's rotary angles do: with y pointing down, 0 gives
    // the point above the centre and a quarter turn the point to its right.
    juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
    {
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    // Layers go from back to front: shadow, photograph, grey veil, knurls, pointer. All of them
    // are measured from the sunken knob, so they move together when it is pressed.
    void drawRotaryKnob (juce::Graphics& g, const Dial& dial, float startAngle, float endAngle)
    {
        const auto area = dial.knobArea;
        const auto p = dial.pressGlow;
        const auto en = dial.enabledLevel;

        // Pressing sinks the knob: smaller and a little lower.
        const auto sink = 0.033f * area.getWidth() * p;
        // The sink is taken off both sides. For a 100 pixel square area fully pressed it is 3.3,
        // leaving a 93.4 wide knob whose centre lies 3.8 lower.
        const auto kw = std::max (0.0f, area.getWidth() - 2.0f * sink);
        const auto kh = std::max (0.0f, area.getHeight() - 2.0f * sink);
        const juce::Rectangle<float> knob (area.getX() + sink, area.getY() + sink + 0.038f * area.getHeight() * p, kw, kh);
        const auto centre = knob.getCentre();

        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        const auto m = 0.075f * kw;
        // The shadow's drop shrinks from 0.075 to 0.04 of the knob's width as it is pressed, and
        // its darkness falls too, as if the knob came nearer the panel.
        const juce::Rectangle<float> shadow (knob.getX() - m, knob.getY() - m + (0.075f - 0.035f * p) * kw,
                                             std::max (0.0f, kw + 2.0f * m), std::max (0.0f, kh + 2.0f * m));
        g.setGradientFill (shadowGradient (shadow, juce::Colour (0xff000000).withAlpha (0.66f - 0.22f * p)));
        g.fillEllipse (shadow);

        const auto n = 0.049f * kw;
        // The picture reaches 4.9% past the knob on each side, so the radii below are fractions of
        // kw, not of the picture's width.
        const juce::Rectangle<float> picture (knob.getX() - n, knob.getY() - n, std::max (0.0f, kw + 2.0f * n),
                                              std::max (0.0f, kh + 2.0f * n));
        g.drawImage (dial.knobImage, picture, juce::RectanglePlacement::stretchToFit);

        if (en < 1.0f)
        {
            // With the last argument true, drawImage uses the picture only as a mask for the
            // current colour, so the grey veil keeps to the knob's shape. It is strongest, at
            // 0.62, when the section is fully off.
            g.setColour (juce::Colour (0xff777777).withAlpha ((1.0f - en) * 0.62f));
            g.drawImage (dial.knobImage, picture, juce::RectanglePlacement::stretchToFit, true);
        }

        const auto angle = startAngle + (endAngle - startAngle) * dial.shownProportion;

        // The knurls turn with the knob but are lit from one fixed direction.
        for (int j = 0; j < knurlCount; ++j)
        {
            const auto alpha = angle + (float) j * juce::MathConstants<float>::twoPi / (float) knurlCount;
            // The cosine uses the stroke's final angle, so the shading stays put while the knob
            // turns. Strokes near 5.64 radians, at the upper left, are darkest at about 0.44
            // opacity; those opposite fall to about 0.11.
            g.setColour (juce::Colour (0xff24170e).withAlpha (0.53f * (0.52f + 0.31f * std::cos (alpha - 5.64f))));
            g.drawLine ({ onCircle (centre, 0.439f * kw, alpha), onCircle (centre, 0.48f * kw, alpha) },
                        std::max (0.012f * kw, 0.48f));
        }

        const auto inner = onCircle (centre, 0.18f * kw, angle);
        const auto outer = onCircle (centre, 0.345f * kw, angle);
        juce::Path pointer;
        pointer.startNewSubPath (inner);
        pointer.lineTo (outer);

        g.setColour (juce::Colour (0xff160e08));
        // This wider dark stroke goes first and is left showing as a rim of 0.015 kw along each
        // side of the lighter one.
        g.strokePath (pointer, { 0.062f * kw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

        g.setGradientFill ({ juce::Colour (0xffbfa78e).interpolatedWith (juce::Colour (0xff857e76), 1.0f - en), inner,
                             juce::Colour (0xffffecd1), outer, false });
        g.strokePath (pointer, { 0.032f * kw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
    }
} // namespace

MetalLook::~MetalLook() = default;

void MetalLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // During editing the framework draws the label, so the engraved text does not show behind the
    // editor.
    if (! label.getProperties().contains (tamselPercentProperty) || label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    const auto text = label.getText();
    const auto bounds = label.getLocalBounds();
    const juce::Rectangle<int> box (bounds.getX() + 1, bounds.getY(), std::max (0, bounds.getWidth() - 2),
                                    std::max (0, bounds.getHeight()));
    g.setFont (label.getFont());

    // The dark copy one pixel down and the pale one a pixel up must come before the face, which
    // covers all but their edges.
    g.setColour (juce::Colour (0xff180f09).withAlpha (0.85f));
    g.drawText (text, box.translated (0, 1), juce::Justification::centred, true);

    g.setColour (juce::Colour (0xffbc9565).withAlpha (0.3f));
    g.drawText (text, box.translated (0, -1), juce::Justification::centred, true);

    g.setGradientFill ({ juce::Colour (0xffffe7bb), 0.0f, (float) box.getY() + 2.0f, juce::Colour (0xffc49e6d), 0.0f,
                         (float) box.getBottom() - 2.0f, false });
    g.drawText (text, box, juce::Justification::centred, true);
}

void MetalLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                  float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                  juce::Slider& slider)
{
    const auto* fader = dynamic_cast<const Fader*> (&slider);

    if (fader == nullptr)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto wf = (float) width;
    // The eased value is turned into a y coordinate by the slider itself, which keeps its range
    // and skew. Both the level line and the cap hang on t, so they cannot drift apart.
    const auto t = (float) slider.getPositionOfValue (fader->shownValue);
    // The track sits left of the middle to make room for the ticks, which end at 0.77 of the
    // width; the cap ends at 0.71, so their tips stay visible beside it.
    const auto cx = (float) x + 0.46f * wf;
    const auto x1 = cx - 0.1f * wf;
    const auto y0 = (float) y + 3.0f;
    const auto hs = (float) height - 6.0f;

    g.setGradientFill ({ juce::Colour (0xff100b08), x1, 0.0f, juce::Colour (0xff39271a), x1 + 0.2f * wf, 0.0f, false });
    g.fillRoundedRectangle (x1 - 0.5f, y0 - 0.5f, std::max (0.0f, 0.2f * wf + 1.0f), std::max (0.0f, hs + 1.0f), 3.0f);

    // The level line glows only while the limiter is on.
    g.setGradientFill ({ juce::Colour (0xffffce72).withAlpha (limiterOnLevel), cx, t, juce::Colour (0x00ff8c23), cx,
                         y0 + hs, false });
    g.fillRect (cx - 0.8f, t, 1.6f, std::max (0.0f, y0 + hs - t));

    g.setColour (juce::Colour (0xff89684b));
    for (int j = 0; j < 10; ++j)
    {
        // Ten ticks span nine gaps, the first and last on the track's ends. Rounding keeps the
        // lines evenly sharp: with y 0 and height 100 they fall at 3, 13, 24 and so on to 97.
        const auto tickY = (float) juce::roundToInt (y0 + (float) j * hs / 9.0f);
        g.drawLine (cx + 0.19f * wf, tickY, cx + 0.31f * wf, tickY);
    }

    const auto capW = 0.5f * wf, capH = 0.39f * wf;
    const juce::Rectangle<float> cap (cx - 0.5f * capW, t - 0.5f * capH, capW, capH);
    const auto e = 0.04f * wf;
    const juce::Rectangle<float> shadow (cap.getX() - e, cap.getY() - e + 0.06f * wf, std::max (0.0f, capW + 2.0f * e),
                                         std::max (0.0f, capH + 2.0f * e));
    g.setGradientFill (shadowGradient (shadow, juce::Colour (0x98000000)));
    g.fillRoundedRectangle (shadow, 2.0f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (faderCapImage, cap, juce::RectanglePlacement::stretchToFit);

    // The cap darkens while the limiter is off.
    if (limiterOnLevel < 1.0f)
    {
        g.setColour (juce::Colour (0xff302c29).withAlpha ((1.0f - limiterOnLevel) * 0.54f));
        g.drawImage (faderCapImage, cap, juce::RectanglePlacement::stretchToFit, true);
    }
}

void MetalLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                  float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    if (const auto* dial = dynamic_cast<const Dial*> (&slider))
        drawRotaryKnob (g, *dial, rotaryStartAngle, rotaryEndAngle);
    else
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
}

juce::Label* MetalLook::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);

    // The slider owns the label and may replace it; valueLabel is a SafePointer, so it turns null
    // when the label is deleted.
    if (auto* dial = dynamic_cast<Dial*> (&slider))
        dial->valueLabel = label;

    return label;
}
} // namespace halvek::tamsel

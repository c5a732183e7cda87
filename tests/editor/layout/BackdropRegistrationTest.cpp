// The real backdrop and sprite sheet against the places where the editor draws over them.

#include "drawing/PanelFont.h"
#include "layout/DesignCanvas.h"
#include "layout/FullPanelLayout.h"
#include "pictures/EmbeddedArtwork.h"
#include "pictures/LabelErasure.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvek
{
namespace
{
    // The backdrop and the sprite sheet share this size, and the pixel loops below rely on it.
    constexpr int backdropWidth = 2172, backdropHeight = 724;

    // The plain mean of the three channels, from 0 to 255, with alpha ignored. Every brightness
    // limit in the tests below is on this scale.
    float tone (juce::Colour c)
    {
        return ((float) c.getRed() + (float) c.getGreen() + (float) c.getBlue()) / 3.0f;
    }

    // The box the editor's gain dials get from JUCE's own slider layout, at every panel height.
    TEST (GainValueBox, IsWhereJuceLaysOutTheSlidersTextBox)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxAbove);
        slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, gainValueBoxWidth, gainValueBoxHeight);
        for (int height = fullPanelMinHeight; height <= fullPanelMaxHeight; ++height)
            for (int dial = 0; dial < 2; ++dial)
            {
                // The width follows the height at 3 to 1 and is held within the panel's limits, so
                // every height is tried with one matching width.
                const auto width = std::clamp (3 * height, fullPanelMinWidth, fullPanelMaxWidth);
                slider.setBounds (mapFullPanelRect (dial == 0 ? inputDialArea : outputDialArea, width, height));
                // JUCE gives the text box relative to the slider. Adding the slider's position
                // turns it into panel coordinates, which is what gainValueBox returns.
                const auto expected = slider.getLookAndFeel().getSliderLayout (slider).textBoxBounds + slider.getPosition();
                // The first mismatch ends the test; otherwise one wrong rule would be reported
                // again for nearly every height.
                ASSERT_EQ (gainValueBox (dial, width, height), expected) << width << " x " << height << ", dial " << dial;
            }
        EXPECT_EQ (gainValueBox (0, 1200, 400), juce::Rectangle<int> (55, 261, 52, 19)) << "clipped to the dial's width";
    }

    // An editor size at which the gain value boxes are checked against the backdrop.
    struct PanelSize
    {
        int width, height;
    };

    // Has no state of its own; it only hands a PanelSize to each run of the test.
    class GainValueBoxes : public ::testing::TestWithParam<PanelSize>
    {
    };

    // Nothing is printed where the editor writes the gain values: apart from the rim of the
    // knob's well, the box lies on enamel of one tone.
    TEST_P (GainValueBoxes, LieOnPlainEnamel)
    {
        const auto backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
        // The scaling below assumes these dimensions, so a picture of another size has to stop the
        // test here.
        ASSERT_EQ (backdrop.getBounds(), juce::Rectangle<int> (0, 0, backdropWidth, backdropHeight));
        const auto [width, height] = GetParam();
        const auto toBackdrop = juce::AffineTransform::scale ((float) backdropWidth / (float) width, (float) backdropHeight / (float) height);

        for (int dial = 0; dial < 2; ++dial)
        {
            // The box is rounded outwards, so backdrop pixels that it only partly covers are
            // looked at as well.
            const auto box = gainValueBox (dial, width, height).toFloat().transformedBy (toBackdrop).getSmallestIntegerContainer();
            const auto& knob = knobAreas[dial];
            const auto sx = (float) backdropWidth / (float) designWidth, sy = (float) backdropHeight / (float) designHeight;
            const juce::Point<float> wellCentre ((float) knob.x * sx + (float) knob.w * sx * 0.5f, (float) knob.y * sy + (float) knob.h * sy * 0.5f);
            // The radius is 0.62 of the knob's width plus 3 backdrop pixels. It keeps the well and
            // its rim out of the sample, as their light and dark tones are no print.
            const auto wellRadius = 0.62f * (float) knob.w * sx + 3.0f;

            std::vector<float> tones;
            for (int y = box.getY(); y < box.getBottom(); ++y)
                for (int x = box.getX(); x < box.getRight(); ++x)
                    if (wellCentre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }) > wellRadius)
                        tones.push_back (tone (backdrop.getPixelAt (x, y)));

            // Guards the check against being empty: if the well covered nearly the whole box there
            // would be too little enamel to judge, and front() and back() need at least one tone.
            ASSERT_GT (tones.size(), 200u);
            std::sort (tones.begin(), tones.end());
            // The median stands for the enamel, since a few pixels of ink or glare hardly move it.
            // With a median of 180, every tone must lie between 155 and 205.
            const auto median = tones[tones.size() / 2];
            EXPECT_GT (tones.front(), median - 25.0f) << "dial " << dial << ": ink under the value box " << box.toString();
            EXPECT_LT (tones.back(), median + 25.0f) << "dial " << dial << ": a highlight under the value box " << box.toString();
        }
    }

    INSTANTIATE_TEST_SUITE_P (FullPanel, GainValueBoxes,
                              ::testing::Values (PanelSize { fullPanelMinWidth, fullPanelMinHeight }, PanelSize { 1200, 400 },
                                                 PanelSize { fullPanelMaxWidth, fullPanelMaxHeight }),
                              [] (const auto& testCase) { return std::to_string (testCase.param.width) + "x" + std::to_string (testCase.param.height); });

    // The editor prints the limiter's captions over the backdrop's own; drawn its way at the
    // backdrop's size, every solid stroke must fall on the baked ink and every clear gap on the plate.
    TEST (LimiterCaptions, AreBakedWhereTheEditorPrintsThem)
    {
        const auto backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
        ASSERT_TRUE (backdrop.isValid());

        for (const auto& [text, area] : { std::pair<const char*, DesignRect> { "THRESHOLD", thresholdCaptionArea },
                                          { "RELEASE", releaseCaptionArea } })
        {
            // The caption is laid out at the backdrop's own size, so a pixel of the ink image and
            // the same pixel of the backdrop can be compared directly.
            const auto box = mapFullPanelRect (area, backdropWidth, backdropHeight);
            juce::Image ink (juce::Image::SingleChannel, backdropWidth, backdropHeight, true);
            {
                // The inner block ends the drawing before any pixel of the ink image is read.
                juce::Graphics g (ink);
                g.setColour (juce::Colours::white);
                g.setFont (makePanelFont (0.025f * (float) backdropHeight));
                g.drawFittedText (text, box, juce::Justification::centred, 1, 0.0f);
            }

            const auto coverAt = [&ink] (int x, int y) { return ink.getPixelAt (x, y).getAlpha(); };
            // True if any text lies within two pixels in either direction, a square of 5 x 5
            // around the point. It keeps soft edges and slight shifts out of the gaps.
            const auto nearInk = [&] (int x, int y) {
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (coverAt (x + dx, y + dy) > 0)
                            return true;
                return false;
            };

            // Pixels that are only partly covered, or empty but close to a letter, are counted
            // neither as stroke nor as gap.
            int strokes = 0, gaps = 0, strokesOnInk = 0, gapsOnPlate = 0;
            for (int y = box.getY(); y < box.getBottom(); ++y)
                for (int x = box.getX(); x < box.getRight(); ++x)
                {
                    const auto t = tone (backdrop.getPixelAt (x, y));
                    if (coverAt (x, y) == 255)
                    {
                        ++strokes;
                        // Ink must be darker than 110 and the plate lighter than 140. A tone
                        // between the two satisfies neither, so a washed-out caption fails as
                        // well.
                        strokesOnInk += t < 110.0f ? 1 : 0;
                    }
                    else if (! nearInk (x, y))
                    {
                        ++gaps;
                        gapsOnPlate += t > 140.0f ? 1 : 0;
                    }
                }

            // Without enough solid strokes the equalities below would hold for a caption that was
            // never drawn.
            ASSERT_GT (strokes, 100) << text;
            EXPECT_EQ (strokesOnInk, strokes) << text;
            EXPECT_EQ (gapsOnPlate, gaps) << text;
        }
    }

    // Each erased row is a ramp between the pixels just outside the region, so those must be
    // plain surface: every fully refilled pixel stays within the tones that the same row shows
    // just inside the region's two ends (a bevel or a scratch sampled there leaves a streak).
    TEST (LabelErasure, RefillsEveryRowOfTheRealBackdropInTheToneAroundItsCaption)
    {
        const auto original = loadEmbeddedImage ("OstrelBackdrop_png");
        ASSERT_TRUE (original.isValid());
        const auto sx = (float) backdropWidth * 0.00048828125f, sy = (float) backdropHeight / (float) designHeight;
        // The outer 5 pixels of a region are left out, as only the pixels inside them are fully
        // refilled. The band is how many pixels at each end of a row set its range of tones.
        constexpr int feather = 5, band = 6;
        constexpr float tolerance = 8.0f;

        // Variant -1 stands for the full panel, where every region is checked. A single-section
        // variant is checked only in the region with its own number.
        for (int variant = -1; variant < sectionCount; ++variant)
        {
            auto erased = original;
            eraseBackdropLabels (erased, variant);

            for (int i = 0; i < erasureRegionCount; ++i)
            {
                if (variant >= 0 && i != variant)
                    continue;

                const auto& span = erasureRegions[i];
                const auto x0 = juce::roundToInt ((float) span.xa * sx), x1 = juce::roundToInt ((float) span.xb * sx);
                const auto y0 = juce::roundToInt ((float) span.ya * sy), y1 = juce::roundToInt ((float) span.yb * sy);
                for (int y = y0 + feather; y < y1 - feather; ++y)
                {
                    // The limits start the wrong way round, so the first pixel sampled sets both
                    // of them.
                    auto lo = 255.0f, hi = 0.0f;
                    for (int k = 0; k < band; ++k)
                        for (const auto x : { x0 + k, x1 - 1 - k })
                        {
                            lo = std::min (lo, tone (original.getPixelAt (x, y)));
                            hi = std::max (hi, tone (original.getPixelAt (x, y)));
                        }

                    for (int x = x0 + feather; x < x1 - feather; ++x)
                    {
                        const auto t = tone (erased.getPixelAt (x, y));
                        if (t < lo - tolerance || t > hi + tolerance)
                        {
                            ADD_FAILURE() << "variant " << variant << ", region " << i << ": pixel " << x << ", " << y << " has tone " << t
                                          << " in a row of " << lo << " .. " << hi;
                            // Leaves the scan of this row only, so a streak is reported once per
                            // row and the rows below are still checked.
                            break;
                        }
                    }
                }
            }
        }
    }

    // Turns design units into backdrop pixels, each axis by its own factor, and keeps the fraction
    // so that later offsets add up without rounding.
    juce::Point<float> onBackdrop (float designX, float designY)
    {
        return { designX * (float) backdropWidth / (float) designWidth, designY * (float) backdropHeight / (float) designHeight };
    }

    // Reads the pixel that contains the point. Cutting off the fraction does this correctly as
    // long as the point is not negative.
    float toneAt (const juce::Image& image, juce::Point<float> p)
    {
        return tone (image.getPixelAt ((int) p.x, (int) p.y));
    }

    // The gap between the limits is deliberate room: a tone from 40 to 70 counts as neither dark
    // nor lit and fails either check.
    constexpr float darkBelow = 40.0f, litAbove = 70.0f;

    // Dark openings of the panel: their inside is dark to 8 % from each edge, and the light
    // falls on the rim just past their right and bottom edges.
    struct Opening
    {
        const char* name;
        DesignRect area;
        float rimGap; // backdrop pixels from the edge to the rim
    };

    // Runs the same test once for each Opening in the list below.
    class DarkOpenings : public ::testing::TestWithParam<Opening>
    {
    };

    TEST_P (DarkOpenings, SitOnTheirRectangles)
    {
        const auto backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
        ASSERT_TRUE (backdrop.isValid());
        const auto& [name, area, rimGap] = GetParam();
        // The lambda below needs a plain variable to capture, because C++17 does not let a lambda
        // capture a structured binding such as area.
        const auto& r = area;
        // Takes a point as fractions of the opening's width and height: (0.5, 0.5) is its middle
        // and (1, 0.5) the middle of its right edge.
        const auto at = [&r] (float fx, float fy) { return onBackdrop ((float) r.x + fx * (float) r.w, (float) r.y + fy * (float) r.h); };

        // The middle and four points 8 % in from the edges. An opening that is shifted or too
        // small on the backdrop brings a lit rim under one of them.
        for (const auto& [fx, fy] : { std::pair { 0.5f, 0.5f }, { 0.08f, 0.5f }, { 0.92f, 0.5f }, { 0.5f, 0.08f }, { 0.5f, 0.92f } })
            EXPECT_LT (toneAt (backdrop, at (fx, fy)), darkBelow) << name << " at " << fx << ", " << fy;

        // The gap is added after the mapping, so it counts backdrop pixels and not design units.
        EXPECT_GT (toneAt (backdrop, at (1.0f, 0.5f).translated (rimGap, 0.0f)), litAbove) << name << ": right rim";
        EXPECT_GT (toneAt (backdrop, at (0.5f, 1.0f).translated (0.0f, rimGap)), litAbove) << name << ": bottom rim";
    }

    // The names become part of the test names, so they may hold only letters, digits and
    // underscores. The switch needs a wider gap than the others to reach its rim.
    INSTANTIATE_TEST_SUITE_P (Backdrop, DarkOpenings,
                              ::testing::Values (Opening { "artBody", sectionArtAreas[0], 2.0f }, Opening { "artTape", sectionArtAreas[1], 2.0f },
                                                 Opening { "artGlisk", sectionArtAreas[2], 2.0f }, Opening { "artAttack", sectionArtAreas[3], 2.0f },
                                                 Opening { "artDensity", sectionArtAreas[4], 2.0f }, Opening { "meter", limiterMeterArea, 2.0f },
                                                 Opening { "switch", limiterSwitchArea, 7.0f }),
                              [] (const auto& testCase) { return std::string (testCase.param.name); });

    // Every knob sits in a well with a dark floor, ringed by spun metal that catches the light on
    // its right and bottom; each fader runs in a dark slot along its track that ends above its
    // value box, so the value stands on the plate.
    TEST (KnobWellsAndFaderSlots, SitUnderTheirControls)
    {
        const auto backdrop = loadEmbeddedImage ("OstrelBackdrop_png");
        ASSERT_TRUE (backdrop.isValid());

        for (int dial = 0; dial < dialCount; ++dial)
        {
            const auto& k = knobAreas[dial];
            const auto centre = onBackdrop ((float) k.x + 0.5f * (float) k.w, (float) k.y + 0.5f * (float) k.h);
            // Both distances are measured from the well's centre: for a knob 100 backdrop pixels
            // wide, the floor is probed 41.6 out and the ring 57 out.
            const auto floor = 0.8f * 0.52f * onBackdrop ((float) k.w, 0.0f).x, ring = 0.57f * onBackdrop ((float) k.w, 0.0f).x;
            for (const auto offset : { juce::Point<float>(), { floor, 0.0f }, { -floor, 0.0f }, { 0.0f, floor }, { 0.0f, -floor } })
                EXPECT_LT (toneAt (backdrop, centre + offset), darkBelow) << "dial " << dial << " floor at " << offset.toString();
            // Only the right and the bottom of the ring are probed, because those are the sides
            // that catch the light.
            EXPECT_GT (toneAt (backdrop, centre.translated (ring, 0.0f)), litAbove) << "dial " << dial << " ring";
            EXPECT_GT (toneAt (backdrop, centre.translated (0.0f, ring)), litAbove) << "dial " << dial << " ring";
        }

        for (const auto& f : faderAreas)
        {
            // The slot does not run down the middle of the fader's area but at 46 % of its width.
            const auto track = (float) f.x + 0.46f * (float) f.w;
            // The value box takes up the bottom of the fader's area, so the slot has to end above
            // this line.
            const auto boxTop = (float) (f.y + f.h - faderValueBoxHeight);
            // Three points along the slot: just below its top, halfway down, and 8 design units
            // above the value box.
            for (const auto y : { (float) f.y + 0.03f * (float) f.h, (float) f.y + 0.5f * (float) f.h, boxTop - 8.0f })
                EXPECT_LT (toneAt (backdrop, onBackdrop (track, y)), darkBelow) << f.x << " slot at " << y;
            EXPECT_GT (toneAt (backdrop, onBackdrop (track, boxTop + 0.5f * (float) faderValueBoxHeight)), litAbove)
                << f.x << " plate under the value";
            // These probes lie 16 design units to either side of the track, so a slot drawn too
            // wide fails here.
            for (const auto side : { -16.0f, 16.0f })
                EXPECT_GT (toneAt (backdrop, onBackdrop (track + side, (float) f.y + 0.5f * (float) f.h)), litAbove) << f.x << " plate beside the slot";
        }
    }

    // The sheet holds only the tiles the editor cuts, each at its own place.
    TEST (SpriteSheet, IsTransparentOutsideTheTilesTheEditorCuts)
    {
        const auto sheet = loadEmbeddedImage ("OstrelSprites_png");
        // The loop below reads the raw pixels by these dimensions, so the size has to be right
        // before it starts.
        ASSERT_EQ (sheet.getBounds(), juce::Rectangle<int> (0, 0, backdropWidth, backdropHeight));

        std::vector<juce::Rectangle<int>> tiles;
        for (const auto& art : sectionArtAreas)
            tiles.push_back (mapFullPanelRect (art, backdropWidth, backdropHeight));
        for (const auto& reel : reelAreas)
            tiles.push_back (mapFullPanelRect (reel, backdropWidth, backdropHeight));
        tiles.push_back (mapFullPanelRect (faderCapArea, backdropWidth, backdropHeight));

        // Gives direct access to the pixels, as there are about 1.57 million to visit and a
        // getPixelAt call for each would be far slower.
        const juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::readOnly);
        std::vector<int> covered (tiles.size(), 0);
        int strays = 0;
        for (int y = 0; y < backdropHeight; ++y)
            for (int x = 0; x < backdropWidth; ++x)
            {
                if (pixels.getPixelColour (x, y).getAlpha() == 0)
                    continue;

                bool onTile = false;
                // The search goes on after a hit, so a pixel shared by overlapping tiles counts
                // towards each of them.
                for (size_t t = 0; t < tiles.size(); ++t)
                    if (tiles[t].contains (x, y))
                    {
                        onTile = true;
                        ++covered[t];
                    }
                // The counter moves only for pixels outside every tile. All of them are counted,
                // but just the first five are reported one by one, so a shifted sheet does not
                // flood the log.
                if (! onTile && strays++ < 5)
                    ADD_FAILURE() << "visible pixel " << x << ", " << y << " outside every tile";
            }

        EXPECT_EQ (strays, 0);
        for (size_t t = 0; t < tiles.size(); ++t)
            EXPECT_GT (covered[t], tiles[t].getWidth() * tiles[t].getHeight() / 50) << "tile " << t << " at " << tiles[t].toString() << " is nearly empty";
    }
} // namespace
} // namespace halvek

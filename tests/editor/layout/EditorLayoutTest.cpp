// Where everything lands, checked against numbers worked out by hand from the design canvas.

#include "EditorHarness.h"

#include <drawing/PanelFont.h>

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    using R = juce::Rectangle<int>;

    // Variants 0 to 4 open a page for a single section, numbered by its row, while -1 opens the
    // whole panel. Glisk is row 2 and its dial is number 4, because dials 0 and 1 come before the
    // section dials.
    constexpr int gliskVariant = 2;
    constexpr int fullPanel = -1;

    // The dial hands out its value box as a plain component, so the cast both gives access to the
    // font and shows that the box really is a label.
    juce::Label& valueLabelOf (TamselEditor::Dial& dial)
    {
        auto* label = dynamic_cast<juce::Label*> (dial.valueLabel.getComponent());
        EXPECT_NE (label, nullptr);
        return *label;
    }

    // One window size and what is expected at it. The dial and the art are in editor coordinates,
    // but the knob is relative to its dial: at 330 by 440 the knob starts at 100 + 27 = 127 across
    // the editor.
    struct GliskPageCase
    {
        int width, height;
        R dial, knob;
        int boxWidth, boxHeight;
        R art;
    };

    TEST (EditorLayout, GliskPageAtItsDefaultSmallestAndLargestSizes)
    {
        // The larger and smaller rows are not multiples of the first one, because rounding starts
        // again from the design at each size. At double size the knob is 153 wide, not 2 x 77 =
        // 154, and the text box is 41 high, not 42. New expected values must therefore be worked
        // out from the design rectangles.
        const GliskPageCase cases[] {
            { 330, 440, { 100, 233, 132, 126 }, { 27, 4, 77, 77 }, 112, 21, { 75, 93, 185, 139 } },
            { 240, 320, { 73, 169, 96, 92 }, { 20, 3, 56, 56 }, 82, 15, { 54, 68, 135, 101 } },
            { 660, 880, { 200, 465, 264, 252 }, { 55, 9, 153, 153 }, 224, 41, { 150, 187, 370, 279 } },
        };

        EditorHarness harness (gliskVariant);
        auto& editor = harness.editor;
        ASSERT_EQ (editor.getWidth(), 330);
        ASSERT_EQ (editor.getHeight(), 440);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
            // JUCE does not call resized() when the size is unchanged, so the first case checks
            // the layout the editor opened with, and the other two check a real resize.
            editor.setSize (c.width, c.height);
            auto& dial = editor.getDial (4);

            EXPECT_EQ (dial.getBounds(), c.dial);
            // The knob area is a float rectangle compared exactly, so it has to land on whole
            // pixels at every size in the table.
            EXPECT_EQ (dial.knobArea, c.knob.toFloat());
            EXPECT_EQ (dial.getTextBoxWidth(), c.boxWidth);
            EXPECT_EQ (dial.getTextBoxHeight(), c.boxHeight);
            EXPECT_EQ (dial.getTextBoxPosition(), juce::Slider::TextBoxBelow);
            EXPECT_EQ (editor.getSectionArtBounds (2), c.art);

            auto& label = valueLabelOf (dial);
            EXPECT_TRUE (label.getProperties().contains ("tamsel-percent"));
            // The value text follows the window height: 0.039 x 440 = 17.16, 0.039 x 320 = 12.48
            // and 0.039 x 880 = 34.32.
            EXPECT_NEAR (label.getFont().getHeight(), 0.039f * (float) c.height, 1.0e-4f);
            EXPECT_TRUE (label.getFont().isBold());
            EXPECT_EQ (label.getFont().getTypefaceName(), panelTypefaceName());
        }

        // Going back from the largest size to the default must give the default numbers again,
        // which would fail if a layout were scaled from the previous one and rounding errors added
        // up.
        editor.setSize (330, 440);
        EXPECT_EQ (editor.mapDesignRect (893, 195, 231, 364), R (69, 62, 193, 304)) << "section column";
        EXPECT_NEAR (valueLabelOf (editor.getDial (4)).getFont().getHeight(), 17.16f, 1.0e-4f);
    }

    // The page's variant doubles as the row of its art window, and its dial index is the variant
    // plus 2.
    struct SectionPageCase
    {
        int variant;
        R dial, knob, art, column;
    };

    TEST (EditorLayout, EverySectionPageCentresItsOwnColumnAndShowsOnlyItsDial)
    {
        // The last rectangle is the section's column, which must sit in the middle of the 330
        // pixel window. Glisk leaves 69 pixels on the left and 330 - 69 - 193 = 68 on the right;
        // Tape, the widest, leaves 50 on both sides. All five columns start at 62 and are 304
        // high, so the sections share one scale.
        const SectionPageCase cases[] {
            { 0, { 101, 230, 132, 128 }, { 26, 4, 78, 78 }, { 80, 93, 176, 142 }, { 70, 62, 191, 304 } },
            { 1, { 101, 244, 132, 114 }, { 30, 4, 72, 72 }, { 57, 104, 219, 138 }, { 50, 62, 230, 304 } },
            { 2, { 100, 233, 132, 126 }, { 27, 4, 77, 77 }, { 75, 93, 185, 139 }, { 69, 62, 193, 304 } },
            { 3, { 99, 231, 132, 128 }, { 27, 4, 78, 78 }, { 71, 94, 190, 136 }, { 63, 62, 204, 304 } },
            { 4, { 102, 231, 132, 128 }, { 26, 4, 78, 78 }, { 71, 93, 193, 138 }, { 63, 62, 204, 304 } },
        };
        // Left edges and widths of the columns in design units, indexed by variant. Together with
        // the shared top 195 and height 364 they go through mapDesignRect, so Body's 229 units
        // become 191 pixels.
        const int columnX[] { 365, 605, 893, 1135, 1390 };
        const int columnWidth[] { 229, 276, 231, 245, 245 };
        const char* names[] { "BODY", "TAPE", "GLISK", "ATTACK", "DENSITY" };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (names[c.variant]);
            EditorHarness harness (c.variant);
            auto& editor = harness.editor;
            auto& dial = editor.getDial (c.variant + 2);

            EXPECT_EQ (dial.getBounds(), c.dial);
            EXPECT_EQ (dial.knobArea, c.knob.toFloat());
            EXPECT_EQ (editor.getSectionArtBounds (c.variant), c.art);
            EXPECT_EQ (editor.mapDesignRect (columnX[c.variant], 195, columnWidth[c.variant], 364), c.column);
            EXPECT_EQ (dial.getName(), names[c.variant]);

            // Only the page's own dial is on the editor; the other art windows stay empty.
            EXPECT_EQ (dial.getParentComponent(), &editor);
            EXPECT_EQ (editor.getNumChildComponents(), 2) << "the dial and the corner resizer";
            for (int row = 0; row < 5; ++row)
            {
                // The comparison holds in both directions: the page's own art window must have an
                // area and the other four must have none.
                EXPECT_EQ (editor.getSectionArtBounds (row).isEmpty(), row != c.variant) << row;
            }
            // The switch and faders can still be reached through the editor on a section page, but
            // they have no parent, so they are neither shown nor clickable there.
            EXPECT_EQ (editor.getLimiterSwitch().getParentComponent(), nullptr);
            EXPECT_EQ (editor.getFader (0).getParentComponent(), nullptr);

            // The page releases the full sheets once its column and tile are cut.
            const auto& pictures = editor.getPictures();
            EXPECT_FALSE (pictures.backdrop.isValid());
            EXPECT_FALSE (pictures.spriteSheet.isValid());
            EXPECT_TRUE (pictures.sectionColumnImage.isValid());
            EXPECT_TRUE (pictures.sectionSprites[c.variant].isValid());
            // The extra pictures belong to one section each: the solar frames are present on the
            // Glisk page only, the reels on the Tape page only.
            EXPECT_EQ (pictures.solarFootageFrames[0].isValid(), c.variant == 2);
            EXPECT_EQ (pictures.reelSprites[0].isValid(), c.variant == 1);
        }
    }

    TEST (EditorLayout, FullPanelAt1200By400)
    {
        EditorHarness harness (fullPanel);
        auto& editor = harness.editor;
        ASSERT_EQ (editor.getWidth(), 1200);
        ASSERT_EQ (editor.getHeight(), 400);

        EXPECT_EQ (editor.getDial (0).getBounds(), R (55, 261, 52, 61));
        EXPECT_EQ (editor.getDial (1).getBounds(), R (135, 261, 52, 61));

        // Dial index = row + 2; the rows run Body, Tape, Glisk, Attack, Density.
        const int sectionDialX[] { 236, 391, 545, 690, 841 };
        // Unlike the dials, which differ only in x, each art window has its own size, so these are
        // listed in full by row.
        const R art[] { { 221, 136, 124, 100 }, { 360, 144, 154, 97 }, { 527, 136, 130, 98 },
                        { 670, 137, 134, 95 }, { 820, 136, 135, 97 } };
        for (int row = 0; row < 5; ++row)
        {
            SCOPED_TRACE (row);
            auto& dial = editor.getDial (row + 2);
            EXPECT_EQ (dial.getBounds(), R (sectionDialX[row], 235, 93, 88));
            EXPECT_EQ (editor.getSectionArtBounds (row), art[row]);
            EXPECT_EQ (dial.getTextBoxWidth(), 62);
            EXPECT_EQ (dial.getTextBoxHeight(), 19);
            EXPECT_EQ (dial.getTextBoxPosition(), juce::Slider::TextBoxBelow);
            // The full panel uses a slightly smaller share of its height than a section page:
            // 0.037 x 400 = 14.8, where 0.039 would give 15.6.
            EXPECT_NEAR (valueLabelOf (dial).getFont().getHeight(), 14.8f, 1.0e-4f);
            EXPECT_TRUE (valueLabelOf (dial).getProperties().contains ("tamsel-percent"));
        }

        // Dials 0 and 1 carry their value above the knob and lack the property that the section
        // dials' labels have, so code that treats all seven dials alike would fail here.
        for (int d = 0; d < 2; ++d)
        {
            auto& dial = editor.getDial (d);
            EXPECT_EQ (dial.getTextBoxPosition(), juce::Slider::TextBoxAbove);
            EXPECT_FALSE (valueLabelOf (dial).getProperties().contains ("tamsel-percent"));
        }

        // Knob areas are relative to their dials: INPUT's knob (104, 481, 68, 68) maps to (61, 282, 40, 40).
        EXPECT_EQ (editor.getDial (0).knobArea, juce::Rectangle<float> (6, 21, 40, 40));

        // The switch, both faders and the meter must lie inside the limiter panel checked last,
        // which spans 974 to 1151 across and 115 to 327 down. The meter comes closest to its right
        // edge, ending at 1109 + 36 = 1145.
        EXPECT_EQ (editor.getLimiterSwitch().getBounds(), R (1108, 119, 35, 18));
        EXPECT_EQ (editor.getFader (0).getBounds(), R (981, 167, 52, 148));
        EXPECT_EQ (editor.getFader (1).getBounds(), R (1046, 167, 52, 148));
        EXPECT_EQ (editor.getLimiterMeterBounds(), R (1109, 148, 36, 165));
        EXPECT_EQ (editor.getLimiterPanelBounds(), R (974, 115, 177, 212));

        // The meter's cells are rescaled to its size in device pixels when it is painted.
        const auto& pictures = editor.getPictures();
        // The cell size stays 25 by 19 in editor units at either scale, while the scaled pictures
        // grow with the display, to 50 by 38 at scale 2. Rendering has to come first, since
        // painting is what rescales them.
        for (const auto scale : { 1, 2 })
        {
            SCOPED_TRACE (scale);
            harness.render ((float) scale);
            EXPECT_EQ (pictures.meterCellSize, juce::Point<int> (25, 19));
            EXPECT_EQ (pictures.segmentLitScaled.getBounds(), R (0, 0, 25, 19) * scale);
            EXPECT_EQ (pictures.segmentUnlitScaled.getBounds(), R (0, 0, 25, 19) * scale);
            EXPECT_EQ (pictures.segmentRedScaled.getBounds(), R (0, 0, 25, 19) * scale);
        }
        // The cap picture keeps its size in sheet pixels, the 48 by 47 that the faderCap tile has
        // in ArtworkCutsTest, and is not reduced to the panel's scale.
        EXPECT_EQ (editor.getMetalLook().faderCapImage.getBounds(), R (0, 0, 48, 47));
    }

    struct WindowShapeCase
    {
        int variant;
        int defaultWidth, defaultHeight, minWidth, minHeight, maxWidth, maxHeight;
        double aspect;
    };

    TEST (EditorLayout, ResizesOnlyWithinItsLimitsAndAspect)
    {
        // Both ends of each range keep the aspect, as far as whole pixels allow: 820 / 3 is 273.3,
        // so the minimum height is 273 and the real ratio there is 3.004.
        const WindowShapeCase cases[] {
            { gliskVariant, 330, 440, 240, 320, 660, 880, 0.75 },
            { fullPanel, 1200, 400, 820, 273, 1920, 640, 3.0 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.variant);
            EditorHarness harness (c.variant);
            auto& editor = harness.editor;
            auto* constrainer = editor.getConstrainer();
            ASSERT_NE (constrainer, nullptr);
            EXPECT_TRUE (editor.isResizable());
            EXPECT_EQ (constrainer->getFixedAspectRatio(), c.aspect);
            EXPECT_EQ (constrainer->getMinimumWidth(), c.minWidth);
            EXPECT_EQ (constrainer->getMinimumHeight(), c.minHeight);
            EXPECT_EQ (constrainer->getMaximumWidth(), c.maxWidth);
            EXPECT_EQ (constrainer->getMaximumHeight(), c.maxHeight);

            // What a host asks for is corrected before the layout sees it.
            for (const auto& request : { R (0, 0, 5000, 5000), R (0, 0, 10, 10), R (0, 0, 500, 400) })
            {
                // checkBounds corrects the rectangle it is given in place, so each request is
                // copied first.
                auto bounds = request;
                // The flags say that the bottom and right edges are moving, as when the lower
                // right corner is dragged. The 10000 by 10000 limits are larger than any permitted
                // window, so only the editor's own limits can act.
                constrainer->checkBounds (bounds, editor.getBounds(), R (0, 0, 10000, 10000), false, false, true, true);
                EXPECT_GE (bounds.getWidth(), c.minWidth);
                EXPECT_LE (bounds.getWidth(), c.maxWidth);
                EXPECT_GE (bounds.getHeight(), c.minHeight);
                EXPECT_LE (bounds.getHeight(), c.maxHeight);
                // The request of 500 by 400 is within the Glisk page's size range but has a ratio
                // of 1.25, so there only the aspect rule can correct it. The tolerance leaves room
                // for whole pixels, such as 820 / 273.
                EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), c.aspect, 0.01);
            }
        }
    }
} // namespace
} // namespace halvek::test

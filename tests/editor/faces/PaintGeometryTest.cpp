// The numbers the painters draw from, worked out by hand for the sizes and moments that matter.

#include <faces/CardMotion.h>
#include <faces/GliskArt.h>
#include <faces/LimiterMeter.h>
#include <faces/SectionPageFrame.h>
#include <layout/PanelColours.h>

#include <gtest/gtest.h>

namespace halvek
{
namespace
{
    using RF = juce::Rectangle<float>;
    using R = juce::Rectangle<int>;

    // Position and size are checked one by one, so a failure names the side that moved. The
    // default tolerance is a hundredth of a pixel.
    void expectNear (RF actual, RF expected, float tolerance = 0.01f)
    {
        EXPECT_NEAR (actual.getX(), expected.getX(), tolerance);
        EXPECT_NEAR (actual.getY(), expected.getY(), tolerance);
        EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance);
        EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance);
    }

    TEST (SectionPageFrame, AtTheDefaultSize)
    {
        const auto f = sectionPageFrame (330, 440);
        // The inset of 7.92 is 0.024 of the width and is the same on both axes: 330 - 15.84 =
        // 314.16 and 440 - 15.84 = 424.16.
        expectNear (f.caseArea, { 7.92f, 7.92f, 314.16f, 424.16f });
        EXPECT_NEAR (f.caseCorner, 18.15f, 1e-4f);
        // The rim works the same way with 12.21, which is 0.037 of the width: 330 - 24.42 = 305.58
        // and 440 - 24.42 = 415.58.
        expectNear (f.rimArea, { 12.21f, 12.21f, 305.58f, 415.58f });
        EXPECT_NEAR (f.rimThickness, 0.99f, 1e-5f);
        EXPECT_EQ (f.makerBox, R (0, 28, 330, 20));
        EXPECT_NEAR (f.makerFont, 14.85f, 1e-4f);
        EXPECT_NEAR (f.columnFrameGrowth, 4.62f, 1e-4f);
        EXPECT_NEAR (f.columnFrameCorner, 15.51f, 1e-4f);
        EXPECT_NEAR (f.wellCorner, 13.2f, 1e-4f);
        EXPECT_NEAR (f.labelFont, 23.76f, 1e-4f);
        EXPECT_EQ (f.brandBox, R (0, 386, 330, 14));
        EXPECT_NEAR (f.brandFont, 14.52f, 1e-4f);
        // The hint box starts 3 pixels below the brand box, which ends at 386 + 14 = 400.
        EXPECT_EQ (f.hintBox, R (0, 403, 330, 13));
        EXPECT_NEAR (f.hintFont, 10.56f, 1e-4f);
    }

    // The second size is the one that tells the rounding rules apart: 16.5 goes to 16 here, where
    // rounding halves upwards would give 17. At 8.25 both rules give 8.
    TEST (SectionPageFrame, TheLabelDropRoundsHalvesToEven)
    {
        EXPECT_EQ (sectionPageFrame (330, 440).labelDrop, 8);  // 8.25
        EXPECT_EQ (sectionPageFrame (660, 880).labelDrop, 16); // 16.5
    }

    TEST (SectionPageFrame, KeepsPositiveBoxesAtTheSmallestSize)
    {
        // The heights come to whole pixels at this size too. The brand box and the hint box, 14
        // and 13 high at 330 x 440, both end up at 10.
        const auto f = sectionPageFrame (240, 320);
        EXPECT_EQ (f.makerBox.getHeight(), 14);
        EXPECT_EQ (f.brandBox.getHeight(), 10);
        EXPECT_EQ (f.hintBox.getHeight(), 10);
    }

    TEST (SectionPageFrame, ATinyWindowGivesEmptyShapesNotInvertedOnes)
    {
        const auto f = sectionPageFrame (10, 1);
        // Only the signs matter here: a negative width or height would mean that the insets had
        // eaten more than the window has.
        EXPECT_GE (f.caseArea.getHeight(), 0.0f);
        EXPECT_GE (f.rimArea.getWidth(), 0.0f);
        EXPECT_GE (f.rimArea.getHeight(), 0.0f);
    }

    // One level of a section with the ARGB values expected for its label and for the shade over
    // its column.
    struct LevelColours
    {
        float level;
        juce::uint32 label, shade;
    };

    TEST (PanelColours, LabelAndShadeFollowTheSectionsLevel)
    {
        const auto grey = juce::Colour (0xffa7a29a), cream = juce::Colour (0xfff9e6c6);
        // The shade's alpha is 0.8 x (1 - level): 204 or 0xcc at 0, 102 or 0x66 at a half, and 0
        // at 1. Its grey stays the same throughout. The label at a half is taken from JUCE's own
        // interpolation, so its rounding need not be worked out by hand.
        const LevelColours cases[] {
            { 0.0f, 0xffa7a29a, 0xcc454545 },                                  // alpha 0.8
            { 0.5f, grey.interpolatedWith (cream, 0.5f).getARGB(), 0x66454545 }, // alpha 0.4
            { 1.0f, 0xfff9e6c6, 0x00454545 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.level);
            EXPECT_EQ (sectionLabelColour (c.level).getARGB(), c.label);
            EXPECT_EQ (sectionShadeColour (c.level, 0.8f).getARGB(), c.shade);
        }
    }

    TEST (PanelColours, TheLimiterShadeIsDeepestWithTheLimiterOff)
    {
        EXPECT_EQ (limiterShadeColour (0.0f).getARGB(), 0x63272622u); // round (0.39 x 255) = 99
        // With alpha 0 the shade cannot be seen, so its other channels are left unchecked.
        EXPECT_EQ (limiterShadeColour (1.0f).getAlpha(), 0);
    }

    TEST (GliskSun, GrowsAndReddensWithTheAmount)
    {
        const RF window (0.0f, 0.0f, 200.0f, 100.0f);

        // The disc is centred in the window at (100, 50), with a radius of 11 at no amount and 44
        // at full. It has a size even at amount 0; the strength of 0 is what keeps it from
        // showing.
        const auto none = gliskSunDisc (window, 0.0f, 1.0f);
        expectNear (none.bounds, { 89.0f, 39.0f, 22.0f, 22.0f });
        EXPECT_EQ (none.redness, 0.0f);
        EXPECT_EQ (none.strength, 0.0f);

        const auto full = gliskSunDisc (window, 1.0f, 1.0f);
        expectNear (full.bounds, { 56.0f, 6.0f, 88.0f, 88.0f });
        EXPECT_GE (full.redness, 0.999f) << "the pale film is skipped";
        EXPECT_FLOAT_EQ (full.strength, 1.0f);

        // The amount enters through a power and the section's level as a plain factor: 0.5 to the
        // power 0.82 is about 0.566, and half of that is 0.283.
        EXPECT_NEAR (gliskSunDisc (window, 0.5f, 0.5f).strength, std::pow (0.5f, 0.82f) * 0.5f, 1e-6f);
    }

    // The layers expected at one drift, in order, with their weights at strength 1.
    struct FilmCase
    {
        float drift;
        std::vector<FilmLayer> layers;
    };

    TEST (GliskFilm, CrossFadesIntoItsFirstFramesAtTheEndOfTheLoop)
    {
        // The main frame is the whole part of the drift plus 4, and the next frame is weighted by
        // the fraction: 10.25 gives 14 in full and 15 at 0.25. The cases near the end fit a fade
        // weight of (drift - 28) / 4 on the frame that is 28 behind the whole drift: 30.5 adds
        // frame 2 at 0.625 and 31.2 adds frame 3 at 0.8. At 31.2 nothing follows frame 35. A layer
        // of weight 0 still counts, as the first case shows.
        const FilmCase cases[] {
            { 0.0f, { { 4, 1.0f }, { 5, 0.0f } } },
            { 10.25f, { { 14, 1.0f }, { 15, 0.25f } } },
            { 30.5f, { { 34, 1.0f }, { 35, 0.5f }, { 2, 0.625f } } },
            { 31.2f, { { 35, 1.0f }, { 3, 0.8f } } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.drift);
            // The strength has to scale every weight alike and leave the frames and their number
            // as they are.
            for (const auto strength : { 1.0f, 0.4f })
            {
                const auto film = gliskFilmLayers (c.drift, strength);
                // This has to stop the test on a mismatch, because the loop below uses the film's
                // count to index the expected layers.
                ASSERT_EQ (film.count, (int) c.layers.size());
                for (int i = 0; i < film.count; ++i)
                {
                    EXPECT_EQ (film.layers[(size_t) i].frame, c.layers[(size_t) i].frame);
                    EXPECT_NEAR (film.layers[(size_t) i].weight, c.layers[(size_t) i].weight * strength, 1e-5f);
                }
            }
        }
    }

    TEST (Sunspots, RideOnTheNearSideOnly)
    {
        const juce::Point<float> centre (100.0f, 50.0f);
        const auto r = 40.0f;

        // Facing the viewer: full width, below the centre.
        const auto front = sunspotArea (0, centre, r, 0.0f);
        ASSERT_TRUE (front.has_value());
        // Spot 0 is 18 x 12 and centred at (100, 59.2), which is 0.23 of the radius below the
        // disc's centre.
        expectNear (*front, { 100.0f - 9.0f, 50.0f + 9.2f - 6.0f, 18.0f, 12.0f }, 1e-4f);

        // Spot 1 is a quarter turn on: at turn 0 it sits on the limb, squeezed to almost nothing.
        const auto limb = sunspotArea (1, centre, r, 0.0f);
        ASSERT_TRUE (limb.has_value());
        EXPECT_LT (limb->getWidth(), 0.01f);
        // The limb spot's centre lies 0.86 x 40 = 34.4 to the right, at x = 134.4, so a spot
        // travels a little inside the disc's edge.
        EXPECT_NEAR (limb->getCentreX(), 100.0f + 0.86f * r, 1e-3f);

        // Past the limb (cos at or below 0) a spot is not drawn.
        const auto halfTurn = std::nextafter (1.5707964f, 2.0f);
        // Makes sure that the float picked above really has a cosine at or below 0; without that
        // the next check would prove nothing about the limit.
        EXPECT_LE (std::cos (halfTurn), 0.0f);
        EXPECT_FALSE (sunspotArea (0, centre, r, halfTurn).has_value());
        EXPECT_FALSE (sunspotArea (2, centre, r, 0.0f).has_value());
    }

    TEST (CardCycle, ShowsOneSideAtRestBetweenTheTurns)
    {
        // The start of the cycle is among the resting moments, so the face must already be settled
        // at time 0.
        for (const auto& [time, back] : { std::pair { 10.0f, false }, std::pair { 22.0f, true }, std::pair { 0.0f, false } })
        {
            SCOPED_TRACE (time);
            const auto scene = cardSceneAt (time);
            // The count is asserted first because the pose below is read by index. The values are
            // then compared exactly: a side at rest must carry no leftover of the turn's easing.
            ASSERT_EQ (scene.count, 1);
            const auto& pose = scene.poses[0];
            EXPECT_EQ (pose.back, back);
            EXPECT_EQ (pose.tilt, 0.0f);
            EXPECT_EQ (pose.dx, 0.0f);
            EXPECT_EQ (pose.opacity, 1.0f);
        }
    }

    TEST (CardCycle, TheArrivingCardStartsAboveAFifthAndTheLeavingOneIsGoneAt045)
    {
        // Exactly 0.2 still belongs to the leaving card alone. The false makes this the turn from
        // the face to the back.
        const auto atFifth = cardTurn (0.2f, false);
        ASSERT_EQ (atFifth.count, 1);
        EXPECT_FALSE (atFifth.poses[0].back) << "only the leaving face";
        const auto p = 0.2f / 0.45f;
        // The leaving card's progress runs over the first 0.45 of the turn. Here p = 0.444 is
        // eased to about 0.397, which gives a tilt of 0.333 and a dx of -0.079.
        const auto eased = p * p * p * (p * (6.0f * p - 15.0f) + 10.0f);
        EXPECT_NEAR (atFifth.poses[0].tilt, 0.84f * eased, 1e-5f);
        EXPECT_NEAR (atFifth.poses[0].dx, -0.2f * eased, 1e-5f);

        const auto justAfter = cardTurn (0.2001f, false);
        ASSERT_EQ (justAfter.count, 2);
        // The arriving card comes second in the list, and it begins almost invisible so that it
        // does not pop in.
        EXPECT_TRUE (justAfter.poses[1].back);
        EXPECT_LT (justAfter.poses[1].opacity, 1e-6f);

        const auto at045 = cardTurn (0.45f, false);
        ASSERT_EQ (at045.count, 1);
        EXPECT_TRUE (at045.poses[0].back) << "only the arriving back";

        // At the end of the cycle the face has all but settled.
        const auto late = cardSceneAt (cardCycleSeconds - 0.001f);
        ASSERT_EQ (late.count, 1);
        EXPECT_FALSE (late.poses[0].back);
        EXPECT_LT (late.poses[0].tilt, 1e-4f);
        EXPECT_NEAR (late.poses[0].opacity, 1.0f, 1e-4f);
    }

    TEST (CardCycle, AFullyTippedCardsTopNarrowsDropsAndShiftsLeft)
    {
        const RF card (0.0f, 0.0f, 100.0f, 200.0f);
        const auto top = tiltedCardEdge (card, 0.0f, 1.0f);
        // At full tilt the top edge is 89 wide instead of 100 and moves 3.6 to the left, so it
        // runs from 1.9 to 90.9. It drops by 22, which is 0.11 of the card's height.
        EXPECT_NEAR (top.getStartX(), 50.0f - 44.5f - 3.6f, 1e-4f);
        EXPECT_NEAR (top.getEndX(), 50.0f + 44.5f - 3.6f, 1e-4f);
        EXPECT_NEAR (top.getStartY(), 22.0f, 1e-4f);

        const auto bottom = tiltedCardEdge (card, 1.0f, 1.0f);
        // The bottom edge is compared exactly, because the card tips about it and it must not move
        // at all.
        EXPECT_EQ (bottom.getStart(), juce::Point<float> (0.0f, 200.0f));
        EXPECT_EQ (bottom.getEnd(), juce::Point<float> (100.0f, 200.0f));
    }

    TEST (LimiterMeter, LightsSegmentsByGainReductionAndTheSwitch)
    {
        for (int k = 0; k < meterSegments; ++k)
        {
            SCOPED_TRACE (k);
            // Each segment shows what n = 0.3 x 2.1 x 14 leaves above its index, held between 0
            // and 1: segment 7 would get 1.82 and is cut to 1, segment 8 gets 0.82, segment 9 gets
            // nothing.
            const auto expected = k < 8 ? 1.0f : (k == 8 ? 0.82f : 0.0f); // n = 8.82
            EXPECT_NEAR (meterSegmentLight (k, 0.3f, 1.0f), expected, 1e-5f);
            EXPECT_EQ (meterSegmentLight (k, 0.3f, 0.0f), 0.0f) << "limiter off";
            // The comparison is exact, so rounding in 1 / 2.1 must not leave the top segment short
            // of full light.
            EXPECT_EQ (meterSegmentLight (k, 1.0f / 2.1f, 1.0f), 1.0f) << "full scale";
            EXPECT_EQ (meterSegmentLight (k, 0.0f, 1.0f), 0.0f);
        }
    }
} // namespace
} // namespace halvek

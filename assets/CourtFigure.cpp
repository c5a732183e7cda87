/*
 * Draws one half of a king card as vector paths handed to a Press. printKingHalf fixes the order,
 * which is also the layering: robe and sword at the back, then hair, cape, face and crown, sleeve
 * and hilt, with paper and colour fills covering the earlier shapes they land on. The small
 * helpers return paths, while the pattern printers clip the press to a region, print into it and
 * restore it. Coordinates are the card's own units, with the head centred on x 360.
 */
#include "CourtFigure.h"

#include "Heart.h"

#include <cmath>
#include <functional>
#include <initializer_list>

namespace halvek::art
{
namespace
{
    using P = juce::Point<float>;

    juce::Path polygon (std::initializer_list<P> points)
    {
        juce::Path path;
        auto first = true;
        for (const auto& p : points)
        {
            if (first)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
            first = false;
        }
        path.closeSubPath();
        return path;
    }

    juce::Path circle (P centre, float radius)
    {
        juce::Path path;
        path.addEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
        return path;
    }

    juce::Path band (const juce::Path& centre, float width)
    {
        juce::Path out;
        // Butt ends stop flush with the ends of the centre line, so a band does not grow longer
        // than its path.
        juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::butt).createStrokedPath (out, centre);
        return out;
    }

    P direction (float angle)
    {
        return { std::cos (angle), std::sin (angle) };
    }

    // Rounded petals around a centre: quatrefoils, rosettes.
    juce::Path flower (P c, float r, int petals, float turn)
    {
        juce::Path path;
        const auto step = juce::MathConstants<float>::twoPi / (float) petals;
        // Starts in the notch between two petals, at 0.32 of r; each curve below runs from one
        // notch to the next.
        path.startNewSubPath (c + direction (turn - 0.5f * step) * (0.32f * r));
        for (int k = 0; k < petals; ++k)
        {
            const auto a = turn + step * (float) k;
            // The control points lie at 1.35 r, but the curve does not reach them: with four
            // petals the tip ends at about 0.83 r, so r 15 gives petals about 12.4 long.
            path.cubicTo (c + direction (a - 0.45f * step) * (1.35f * r), c + direction (a + 0.45f * step) * (1.35f * r),
                          c + direction (a + 0.5f * step) * (0.32f * r));
        }
        path.closeSubPath();
        return path;
    }

    juce::Path lozenge (P c, float w, float h)
    {
        // w and h are half sizes: 7 and 10 give a diamond 14 wide and 20 tall.
        return polygon ({ { c.x, c.y - h }, { c.x + w, c.y }, { c.x, c.y + h }, { c.x - w, c.y } });
    }

    void beads (Press& press, const juce::Path& along, float spacing, float radius, Ink ink, float line = 1.8f)
    {
        const auto length = along.getLength();
        // The spacing is approximate, as the beads are spread evenly over the real length. A
        // length of 100 at spacing 22 gives 5 beads, 20 apart, the first at 10 and the last at 90.
        // A very short path still gets one bead.
        const auto count = juce::jmax (1, (int) std::round (length / spacing));
        juce::Path dots;
        for (int i = 0; i < count; ++i)
        {
            const auto p = along.getPointAlongPath (((float) i + 0.5f) * length / (float) count);
            dots.addEllipse (p.x - radius, p.y - radius, 2.0f * radius, 2.0f * radius);
        }
        if (line > 0.0f)
            press.outlined (dots, ink, line);
        else
            press.fill (dots, ink);
    }

    // A gold trim along a seam, edged in black and set with beads.
    void trim (Press& press, const juce::Path& centre, float width, Ink beadInk = Ink::red)
    {
        press.outlined (band (centre, width), Ink::gold, 2.6f);
        // Bead sizes follow the trim: a width of 20 puts beads of radius 4 about 23 apart. They
        // come after the band, whose gold would cover them.
        beads (press, centre, width * 1.15f, width * 0.2f, beadInk, 1.4f);
    }

    // Motif centres on a staggered grid over a region. Callers gather the motifs into one path
    // per ink, since each fill on the plates has a large fixed cost.
    void lattice (const juce::Path& region, float dx, float dy, const std::function<void (P, int)>& place)
    {
        // Widened by one step so that motifs centred just outside still reach in over the edge.
        // place is also called for centres beyond the region, so callers clip before printing.
        const auto bounds = region.getBounds().expanded (dx, dy);
        int row = 0;
        // Odd rows start half a step to the right, which gives the stagger; the row number is
        // passed on so callers can vary their motif by row.
        for (auto y = bounds.getY(); y < bounds.getBottom(); y += dy, ++row)
            for (auto x = bounds.getX() + (row % 2 == 0 ? 0.0f : 0.5f * dx); x < bounds.getRight(); x += dx)
                place ({ x, y }, row);
    }

    // Locks engraved as rows of little spirals.
    void curls (Press& press, const juce::Path& region, float spacing, float line)
    {
        juce::Path spirals;
        lattice (region, spacing, spacing * 0.8f, [&] (P c, int row) {
            const auto r = spacing * 0.36f;
            const auto start = row % 2 == 0 ? 0.3f : 2.4f;
            for (int i = 0; i <= 14; ++i)
            {
                const auto t = (float) i / 14.0f;
                // Over 15 points the angle turns 5.2 radians, a little under a full circle, while
                // the radius shrinks from r to 0.3 r.
                const auto p = c + direction (start + t * 5.2f) * (r * (1.0f - 0.7f * t));
                if (i == 0)
                    spirals.startNewSubPath (p);
                else
                    spirals.lineTo (p);
            }
        });
        press.save();
        press.clip (region);
        press.stroke (spirals, line);
        press.restore();
    }

    // Ermine: black tails, each under three spots.
    void ermine (Press& press, const juce::Path& region, float spacing)
    {
        juce::Path spots;
        lattice (region, spacing, spacing * 0.9f, [&] (P c, int) {
            // Tail and spots share one path because both are black, so a whole region costs one
            // fill.
            spots.addPath (polygon ({ { c.x - 2.5f, c.y - 4.0f }, { c.x + 2.5f, c.y - 4.0f }, { c.x + 6.0f, c.y + 13.0f }, { c.x, c.y + 9.0f }, { c.x - 6.0f, c.y + 13.0f } }));
            for (const auto& s : { P { -5.5f, -9.0f }, P { 5.5f, -9.0f }, P { 0.0f, -14.0f } })
                spots.addEllipse (c.x + s.x - 2.6f, c.y + s.y - 2.6f, 5.2f, 5.2f);
        });
        press.save();
        press.clip (region);
        press.fill (spots, Ink::key);
        press.restore();
    }

    // unit must have length 1 for distance to be in card units; a negative distance steps
    // backwards.
    P along (P from, P unit, float distance) { return from + unit * distance; }

    void printSword (Press& press, P hand, P tip)
    {
        const auto axis = tip - hand;
        const auto length = axis.getDistanceFromOrigin();
        // hand and tip must differ, or this divides by zero. With the points from printKingHalf
        // the length is about 558.
        const auto d = axis / length;
        const P n { -d.y, d.x };

        const auto base = along (hand, d, 56.0f);
        // The blade begins 56 beyond the hand and starts to narrow to its point 60 short of the
        // tip, so the length has to exceed 116.
        const auto shoulder = along (hand, d, length - 60.0f);
        const auto blade = polygon ({ base + n * 19.0f, shoulder + n * 15.0f, tip, shoulder - n * 15.0f, base - n * 19.0f });
        press.outlined (blade, Ink::paper, 4.5f);

        juce::Path fuller;
        fuller.startNewSubPath (along (base, d, 14.0f));
        fuller.lineTo (along (shoulder, d, -30.0f));
        press.stroke (fuller, 8.0f, Ink::blue);
        press.stroke (fuller, 2.2f);
        juce::Path edge;
        edge.startNewSubPath (base + n * 11.0f);
        edge.lineTo (shoulder + n * 8.0f);
        press.stroke (edge, 1.6f);
    }

    void printHilt (Press& press, P hand, P tip)
    {
        // Recomputes the sword's axis from the same two points, so hilt and blade line up although
        // other parts are printed in between.
        const auto d = (tip - hand) / (tip - hand).getDistanceFromOrigin();
        const P n { -d.y, d.x };

        // Grip bound in gold wire, then the pommel.
        const auto gripStart = along (hand, d, -58.0f), gripEnd = along (hand, d, 44.0f);
        const auto grip = polygon ({ gripStart + n * 11.0f, gripEnd + n * 11.0f, gripEnd - n * 11.0f, gripStart - n * 11.0f });
        press.fill (grip, Ink::red);
        press.save();
        press.clip (grip);
        // Wires run past the grip at both ends and on both sides, and the clip trims them. Each
        // ends 10 further along than it starts, which gives the slant of a winding.
        for (float s = -70.0f; s < 60.0f; s += 9.0f)
        {
            juce::Path wire;
            wire.startNewSubPath (along (hand, d, s) + n * 14.0f);
            wire.lineTo (along (hand, d, s + 10.0f) - n * 14.0f);
            press.stroke (wire, 3.4f, Ink::gold);
            press.stroke (wire, 1.0f);
        }
        press.restore();
        press.stroke (grip, 3.5f);

        // At 70 behind the hand with radius 19, the pommel covers the grip's end at 58.
        const auto pommel = along (hand, d, -70.0f);
        press.outlined (circle (pommel, 19.0f), Ink::gold, 4.0f);
        press.outlined (circle (pommel, 7.5f), Ink::red, 2.0f);

        // Fist round the grip.
        juce::Path fist;
        fist.addRoundedRectangle (-34.0f, -27.0f, 68.0f, 56.0f, 20.0f);
        // The fist, knuckles and thumb are drawn round the origin with up pointing at the tip.
        // Adding a quarter turn to the blade's angle makes that so, and the translation then puts
        // them on the hand.
        const auto turn = juce::AffineTransform::rotation (std::atan2 (d.y, d.x) + juce::MathConstants<float>::halfPi).translated (hand);
        fist.applyTransform (turn);
        press.outlined (fist, Ink::paper, 4.5f);
        for (int i = 0; i < 3; ++i)
        {
            juce::Path knuckle;
            const auto y = -12.0f + 12.0f * (float) i;
            knuckle.startNewSubPath (-8.0f, y);
            knuckle.quadraticTo (10.0f, y - 5.0f, 28.0f, y + 1.0f);
            knuckle.applyTransform (turn);
            press.stroke (knuckle, 2.6f);
        }
        juce::Path thumb;
        thumb.startNewSubPath (-30.0f, -22.0f);
        thumb.quadraticTo (-6.0f, -34.0f, 14.0f, -24.0f);
        thumb.quadraticTo (0.0f, -18.0f, -14.0f, -12.0f);
        thumb.applyTransform (turn);
        press.stroke (thumb, 2.8f);

        // Cross-guard with ball ends, in front of the hair.
        const auto guard = along (hand, d, 50.0f);
        juce::Path bar;
        bar.startNewSubPath (guard - n * 54.0f);
        // The curve's middle lies half as far out as its control point, 5 along the blade, which
        // is where the red lozenge is set.
        bar.quadraticTo (guard + d * 10.0f, guard + n * 54.0f);
        press.outlined (band (bar, 17.0f), Ink::gold, 4.0f);
        for (const auto side : { -1.0f, 1.0f })
            press.outlined (circle (guard + n * (side * 60.0f) - d * 4.0f, 11.0f), Ink::gold, 3.5f);
        press.outlined (lozenge (guard + d * 5.0f, 9.0f, 9.0f), Ink::red, 2.0f);
    }

    void printRobe (Press& press, float w)
    {
        // Left: red brocade of gold quatrefoils.
        juce::Path left;
        // The outer edge runs to x -10, so the outline's side stroke falls outside the frame; the
        // right half does the same at w + 10.
        left.startNewSubPath (95.0f, 372.0f);
        left.cubicTo (50.0f, 384.0f, 14.0f, 400.0f, -10.0f, 440.0f);
        left.lineTo (-10.0f, 780.0f);
        left.lineTo (290.0f, 780.0f);
        left.lineTo (318.0f, 380.0f);
        left.closeSubPath();
        press.fill (left, Ink::red);
        juce::Path flowers, eyelets;
        lattice (left, 54.0f, 50.0f, [&] (P c, int) {
            flowers.addPath (flower (c, 15.0f, 4, 0.0f));
            eyelets.addEllipse (c.x - 3.2f, c.y - 3.2f, 6.4f, 6.4f);
            // Centred 27 to the right of the flower, half of the 54 step, so it sits midway
            // between two flowers.
            eyelets.addEllipse (c.x + 24.0f, c.y - 3.0f, 6.0f, 6.0f);
        });
        press.save();
        press.clip (left);
        press.outlined (flowers, Ink::gold, 2.2f);
        press.fill (eyelets, Ink::key);
        press.restore();
        press.stroke (left, 5.0f);

        // Right: blue, banded diagonally in gold with red studs between the bands.
        juce::Path right;
        right.startNewSubPath (402.0f, 380.0f);
        right.lineTo (625.0f, 372.0f);
        right.cubicTo (670.0f, 382.0f, 706.0f, 396.0f, w + 10.0f, 430.0f);
        right.lineTo (w + 10.0f, 780.0f);
        right.lineTo (432.0f, 780.0f);
        right.closeSubPath();
        press.fill (right, Ink::blue);
        // The pattern is laid out upright round the origin; each piece is then turned by -0.62
        // radians and moved to (560, 600).
        const auto turn = juce::AffineTransform::rotation (-0.62f).translated (560.0f, 600.0f);
        // Studs outside the robe would be clipped anyway; dropping them here keeps the path small.
        // The margin of 12 exceeds their radius of 5, so one that partly shows is kept.
        const auto reach = right.getBounds().expanded (12.0f);
        juce::Path bands, zigzags, studs;
        for (float s = -300.0f; s < 300.0f; s += 62.0f)
        {
            juce::Path stripe;
            // Bands are 20 tall and 62 apart, so studs placed 31 below a band's centre fall
            // halfway to the next.
            stripe.addRectangle (-320.0f, s - 10.0f, 640.0f, 20.0f);
            bands.addPath (stripe, turn);

            // A red zigzag in each gold band, red studs between the bands.
            for (int i = 0; i < 58; ++i)
            {
                // 58 points, 11 apart, run from -320 to 307. The swing of 4.5 stays inside the
                // band's half height of 10.
                const auto p = P (-320.0f + 11.0f * (float) i, s + (i % 2 == 0 ? -4.5f : 4.5f)).transformedBy (turn);
                if (i == 0)
                    zigzags.startNewSubPath (p);
                else
                    zigzags.lineTo (p);
            }
            for (float t = -320.0f; t < 320.0f; t += 38.0f)
                if (const auto c = P (t, s + 31.0f).transformedBy (turn); reach.contains (c))
                    studs.addEllipse (c.x - 5.0f, c.y - 5.0f, 10.0f, 10.0f);
        }
        press.save();
        press.clip (right);
        press.outlined (bands, Ink::gold, 2.2f);
        press.stroke (zigzags, 2.0f, Ink::red);
        press.outlined (studs, Ink::red, 1.8f);
        press.restore();
        press.stroke (right, 5.0f);

        // The stole down the front: gold, crossed by red bands of little hearts and blue bands of lozenges.
        const auto stole = polygon ({ { 318.0f, 380.0f }, { 402.0f, 380.0f }, { 432.0f, 780.0f }, { 290.0f, 780.0f } });
        press.fill (stole, Ink::gold);
        juce::Path redBars, blueBars, hearts, lozenges, pips;
        // Bar centres run from 414 to 704 in steps of 58, red on even turns and blue on odd ones,
        // which makes three of each.
        for (int i = 0; i < 6; ++i)
        {
            const auto y = 414.0f + 58.0f * (float) i;
            const auto red = i % 2 == 0;
            (red ? redBars : blueBars).addRectangle (250.0f, y - 15.0f, 220.0f, 30.0f);
            // Motifs stand 26 apart. The pips below start 13 further right and 29 lower, half a
            // step each way, so they sit in the gaps.
            for (float x = 262.0f; x < 470.0f; x += 26.0f)
            {
                if (red)
                    hearts.addPath (makeHeartPath ({ x - 8.0f, y - 8.0f, 16.0f, 15.0f }));
                else
                    lozenges.addPath (lozenge ({ x, y }, 7.0f, 10.0f));
            }
            // Between the bands: a row of black pips on the gold.
            for (float x = 275.0f; x < 470.0f; x += 26.0f)
                pips.addPath (lozenge ({ x, y + 29.0f }, 4.0f, 5.5f));
        }
        // Bars are 220 wide and overrun the tapering stole, so the clip gives them its slanted
        // sides. Hearts and lozenges follow the bars, whose fill would cover them.
        press.save();
        press.clip (stole);
        press.outlined (redBars, Ink::red, 2.6f);
        press.outlined (blueBars, Ink::blue, 2.6f);
        press.fill (hearts, Ink::gold);
        press.outlined (lozenges, Ink::paper, 1.4f);
        press.fill (pips, Ink::key);
        press.restore();
        press.stroke (stole, 5.0f);

        // Printed last so the trims hide the joins where the stole meets the two robe halves.
        for (const auto& seam : { std::pair<P, P> { { 318.0f, 380.0f }, { 290.0f, 780.0f } }, std::pair<P, P> { { 402.0f, 380.0f }, { 432.0f, 780.0f } } })
        {
            juce::Path line;
            line.startNewSubPath (seam.first);
            line.lineTo (seam.second);
            trim (press, line, 20.0f, Ink::blue);
        }
    }

    void printSleeve (Press& press)
    {
        juce::Path sleeve;
        sleeve.startNewSubPath (40.0f, 640.0f);
        sleeve.cubicTo (50.0f, 520.0f, 85.0f, 400.0f, 122.0f, 318.0f);
        sleeve.lineTo (200.0f, 306.0f);
        sleeve.cubicTo (205.0f, 380.0f, 190.0f, 470.0f, 176.0f, 640.0f);
        sleeve.closeSubPath();
        press.fill (sleeve, Ink::gold);
        press.save();
        press.clip (sleeve);
        for (int i = 0; i < 4; ++i)
        {
            // Blue bands round the arm, pearled, with black hatching between them.
            const auto y = 400.0f + 64.0f * (float) i;
            // The ring's ends lie outside the sleeve, so the clip cuts them off at its edges.
            juce::Path ring;
            ring.startNewSubPath (0.0f, y + 30.0f);
            ring.quadraticTo (120.0f, y + 6.0f, 260.0f, y - 20.0f);
            press.outlined (band (ring, 22.0f), Ink::blue, 2.6f);
            beads (press, ring, 22.0f, 4.5f, Ink::paper, 1.4f);
            juce::Path ticks;
            for (float x = 30.0f; x < 230.0f; x += 14.0f)
            {
                // The 0.2 fall per unit of x roughly matches the ring's rise of 50 over 260, so
                // the ticks follow the bands.
                ticks.startNewSubPath (x, y + 40.0f - 0.2f * x);
                ticks.lineTo (x + 4.0f, y + 56.0f - 0.2f * x);
            }
            press.stroke (ticks, 2.0f);
        }
        press.restore();
        press.stroke (sleeve, 5.0f);

        juce::Path cuff = polygon ({ { 116.0f, 322.0f }, { 203.0f, 309.0f }, { 206.0f, 348.0f }, { 106.0f, 362.0f } });
        press.outlined (cuff, Ink::red, 4.0f);
        juce::Path cuffLine;
        cuffLine.startNewSubPath (112.0f, 342.0f);
        cuffLine.lineTo (205.0f, 328.5f);
        beads (press, cuffLine, 16.0f, 4.0f, Ink::gold, 1.4f);
        // Repeats the edge already drawn, so that the beads cannot break it.
        press.stroke (cuff, 4.0f);
    }

    // Wavy strands of hair.
    void strands (Press& press, const juce::Path& region, float spacing, float line)
    {
        press.save();
        press.clip (region);
        const auto bounds = region.getBounds();
        int k = 0;
        for (auto x = bounds.getX() + 0.5f * spacing; x < bounds.getRight(); x += spacing, ++k)
        {
            juce::Path strand;
            // Each strand is shifted by 1.7 radians from the last, so neighbours do not wave in
            // step.
            const auto phase = 1.7f * (float) k;
            for (int i = 0; (float) i * 4.0f <= bounds.getHeight(); ++i)
            {
                const auto y = bounds.getY() + (float) i * 4.0f;
                // Swings 5 to either side and repeats about every 45 units of height.
                const P p { x + 5.0f * std::sin (y * 0.14f + phase), y };
                if (i == 0)
                    strand.startNewSubPath (p);
                else
                    strand.lineTo (p);
            }
            press.stroke (strand, line);
        }
        press.restore();
    }

    void printHair (Press& press)
    {
        juce::Path hair;
        hair.startNewSubPath (270.0f, 175.0f);
        hair.cubicTo (235.0f, 200.0f, 214.0f, 260.0f, 220.0f, 310.0f);
        hair.cubicTo (224.0f, 350.0f, 226.0f, 380.0f, 250.0f, 402.0f);
        hair.lineTo (470.0f, 402.0f);
        hair.cubicTo (494.0f, 380.0f, 496.0f, 350.0f, 500.0f, 310.0f);
        hair.cubicTo (506.0f, 260.0f, 485.0f, 200.0f, 450.0f, 175.0f);
        hair.closeSubPath();
        press.fill (hair, Ink::gold);
        strands (press, hair, 15.0f, 2.4f);
        press.save();
        press.clip (hair);
        for (const auto side : { -1.0f, 1.0f })
            for (int i = 0; i < 4; ++i)
            {
                // Curled ends along the bottom of the locks.
                const P c { 360.0f + side * (72.0f + 30.0f * (float) i), 392.0f - 10.0f * (float) i };
                juce::Path curl;
                curl.addCentredArc (c.x, c.y, 13.0f, 11.0f, 0.0f, 0.0f, 5.0f, true);
                // The gold disc wipes out the strands under the curl, which would otherwise run
                // through it.
                press.fill (circle (c, 12.0f), Ink::gold);
                press.stroke (curl, 2.6f);
            }
        press.restore();
        press.stroke (hair, 5.0f);
    }

    // Ermine cape over the shoulders, hemmed in gold.
    void printCape (Press& press)
    {
        juce::Path cape;
        cape.startNewSubPath (90.0f, 380.0f);
        cape.cubicTo (150.0f, 318.0f, 240.0f, 300.0f, 300.0f, 306.0f);
        cape.lineTo (420.0f, 306.0f);
        cape.cubicTo (480.0f, 300.0f, 570.0f, 318.0f, 630.0f, 378.0f);
        cape.cubicTo (580.0f, 408.0f, 480.0f, 404.0f, 405.0f, 396.0f);
        cape.lineTo (315.0f, 396.0f);
        cape.cubicTo (240.0f, 404.0f, 140.0f, 410.0f, 90.0f, 380.0f);
        cape.closeSubPath();
        // Paper prints no colour and clears the robe and hair beneath, so the black tails land on
        // blank card.
        press.fill (cape, Ink::paper);
        ermine (press, cape, 30.0f);
        press.stroke (cape, 5.0f);
        juce::Path hem;
        hem.startNewSubPath (102.0f, 386.0f);
        hem.cubicTo (150.0f, 404.0f, 240.0f, 398.0f, 315.0f, 389.0f);
        hem.lineTo (405.0f, 389.0f);
        hem.cubicTo (480.0f, 398.0f, 575.0f, 402.0f, 620.0f, 384.0f);
        trim (press, hem, 18.0f, Ink::red);
    }

    void printFace (Press& press)
    {
        juce::Path face;
        face.addEllipse (288.0f, 160.0f, 144.0f, 182.0f);
        press.fill (face, Ink::paper);
        press.save();
        // The hatch lines end at x 436, past the face's edge at 432, and are cut to its curve.
        press.clip (face);
        for (int i = 0; i < 10; ++i)
        {
            // Engraved shading down the shadowed temple and cheek.
            const auto y = 196.0f + 8.0f * (float) i;
            juce::Path hatch;
            // The longest line is at i 5, starting at x 414; at i 0 it starts at 421.5, so the
            // shading bulges in the middle.
            hatch.startNewSubPath (414.0f + 0.3f * (float) (i - 5) * (float) (i - 5), y + 5.0f);
            hatch.lineTo (436.0f, y - 3.0f);
            press.stroke (hatch, 1.3f);
        }
        press.restore();

        press.stroke (face, 5.0f);

        // Beard in curls, and the moustache over it.
        juce::Path beard;
        beard.startNewSubPath (291.0f, 262.0f);
        beard.cubicTo (288.0f, 330.0f, 316.0f, 392.0f, 360.0f, 424.0f);
        beard.cubicTo (404.0f, 392.0f, 432.0f, 330.0f, 429.0f, 262.0f);
        beard.cubicTo (420.0f, 290.0f, 402.0f, 304.0f, 384.0f, 306.0f);
        beard.lineTo (336.0f, 306.0f);
        beard.cubicTo (318.0f, 304.0f, 300.0f, 290.0f, 291.0f, 262.0f);
        beard.closeSubPath();
        // Covers the lower face and its outline, which is why the lips and moustache are printed
        // after it.
        press.fill (beard, Ink::gold);
        curls (press, beard, 22.0f, 2.2f);
        press.stroke (beard, 4.5f);

        juce::Path lips;
        lips.addEllipse (345.0f, 312.0f, 30.0f, 13.0f);
        press.outlined (lips, Ink::red, 2.2f);
        juce::Path mouth;
        mouth.startNewSubPath (343.0f, 318.0f);
        mouth.quadraticTo (360.0f, 322.0f, 377.0f, 318.0f);
        press.stroke (mouth, 2.4f);

        for (const auto side : { -1.0f, 1.0f })
        {
            // Mirrors an offset about the face's centre line: 18 gives 342 on one side and 378 on
            // the other.
            const auto x = [side] (float dx) { return 360.0f + side * dx; };

            juce::Path moustache;
            moustache.startNewSubPath (x (0.0f), 294.0f);
            moustache.cubicTo (x (18.0f), 286.0f, x (44.0f), 290.0f, x (60.0f), 312.0f);
            moustache.cubicTo (x (40.0f), 304.0f, x (20.0f), 306.0f, x (0.0f), 308.0f);
            moustache.closeSubPath();
            press.outlined (moustache, Ink::gold, 3.0f);

            // Almond eye under a heavy lid, with a blue iris.
            juce::Path eye;
            eye.startNewSubPath (x (14.0f), 242.0f);
            eye.quadraticTo (x (32.0f), 229.0f, x (50.0f), 240.0f);
            eye.quadraticTo (x (32.0f), 252.0f, x (14.0f), 242.0f);
            eye.closeSubPath();
            press.outlined (eye, Ink::paper, 2.4f);
            // Iris over eye, pupil over iris; the lid comes later so its thick stroke covers the
            // top of the iris.
            press.outlined (circle ({ x (31.0f), 240.0f }, 6.5f), Ink::blue, 1.6f);
            press.fill (circle ({ x (31.0f), 240.0f }, 2.8f), Ink::key);
            juce::Path lid;
            lid.startNewSubPath (x (12.0f), 240.0f);
            lid.quadraticTo (x (32.0f), 225.0f, x (53.0f), 238.0f);
            press.stroke (lid, 4.0f);

            juce::Path brow;
            brow.startNewSubPath (x (10.0f), 222.0f);
            brow.quadraticTo (x (30.0f), 208.0f, x (56.0f), 218.0f);
            press.stroke (brow, 5.0f);

            juce::Path cheek;
            cheek.startNewSubPath (x (22.0f), 258.0f);
            cheek.quadraticTo (x (36.0f), 264.0f, x (48.0f), 256.0f);
            press.stroke (cheek, 1.6f);
        }

        juce::Path nose;
        // Drawn once, outside the mirrored loop: the line bends to one side, so the nose is not
        // symmetrical.
        nose.startNewSubPath (364.0f, 232.0f);
        nose.quadraticTo (354.0f, 266.0f, 348.0f, 280.0f);
        nose.quadraticTo (360.0f, 292.0f, 374.0f, 282.0f);
        press.stroke (nose, 3.2f);
    }

    void printCrown (Press& press)
    {
        // Red cap, quartered by gold ribs.
        juce::Path cap;
        cap.startNewSubPath (272.0f, 152.0f);
        cap.cubicTo (266.0f, 96.0f, 300.0f, 62.0f, 360.0f, 58.0f);
        cap.cubicTo (420.0f, 62.0f, 454.0f, 96.0f, 448.0f, 152.0f);
        cap.closeSubPath();
        press.fill (cap, Ink::red);
        press.save();
        // The ribs start above the cap and end below it; clipping fits them to its edge.
        press.clip (cap);
        for (const auto x : { 300.0f, 420.0f })
        {
            juce::Path rib;
            rib.startNewSubPath (360.0f, 54.0f);
            // The end leans outwards by 0.15 of the offset from the centre, so 300 ends at 291 and
            // 420 at 429.
            rib.quadraticTo (x, 80.0f, x + (x - 360.0f) * 0.15f, 160.0f);
            trim (press, rib, 14.0f, Ink::paper);
        }
        press.restore();
        press.stroke (cap, 4.5f);

        // Fleurons on the rim.
        for (const auto& [cx, top] : { std::pair { 284.0f, 92.0f }, std::pair { 436.0f, 92.0f }, std::pair { 360.0f, 66.0f } })
        {
            // The leaves stand on y 150, a line the band printed later covers, so their lower
            // edges stay hidden.
            const auto base = 150.0f;
            juce::Path leaf;
            leaf.startNewSubPath (cx - 20.0f, base);
            leaf.cubicTo (cx - 30.0f, base - 30.0f, cx - 10.0f, top + 18.0f, cx, top);
            leaf.cubicTo (cx + 10.0f, top + 18.0f, cx + 30.0f, base - 30.0f, cx + 20.0f, base);
            leaf.closeSubPath();
            press.outlined (leaf, Ink::gold, 4.0f);
            for (const auto side : { -1.0f, 1.0f })
            {
                juce::Path petal;
                petal.startNewSubPath (cx + side * 8.0f, base - 12.0f);
                petal.cubicTo (cx + side * 40.0f, base - 20.0f, cx + side * 40.0f, base - 48.0f, cx + side * 22.0f, base - 50.0f);
                petal.cubicTo (cx + side * 22.0f, base - 36.0f, cx + side * 16.0f, base - 28.0f, cx + side * 4.0f, base - 26.0f);
                petal.closeSubPath();
                press.outlined (petal, Ink::gold, 3.4f);
            }
            press.outlined (circle ({ cx, top - 6.0f }, 7.0f), Ink::paper, 2.4f);
            juce::Path vein;
            vein.startNewSubPath (cx, base - 8.0f);
            vein.lineTo (cx, top + 14.0f);
            press.stroke (vein, 2.0f);
        }

        // Orb and cross.
        press.outlined (circle ({ 360.0f, 38.0f }, 13.0f), Ink::gold, 3.5f);
        juce::Path cross;
        cross.addRectangle (355.0f, 4.0f, 10.0f, 24.0f);
        cross.addRectangle (348.0f, 10.0f, 24.0f, 9.0f);
        press.fill (cross, Ink::gold);
        // The cross is filled from two rectangles; one outline of twelve corners avoids edges
        // running across where they overlap.
        press.stroke (polygon ({ { 355.0f, 4.0f }, { 365.0f, 4.0f }, { 365.0f, 10.0f }, { 372.0f, 10.0f }, { 372.0f, 19.0f }, { 365.0f, 19.0f },
                                  { 365.0f, 28.0f }, { 355.0f, 28.0f }, { 355.0f, 19.0f }, { 348.0f, 19.0f }, { 348.0f, 10.0f }, { 355.0f, 10.0f } }),
                      2.6f);

        // The band, set with a ruby, two sapphires and pearls.
        juce::Path rim;
        // Both long edges bow upwards, and the lines and stones below are placed to follow them.
        rim.startNewSubPath (256.0f, 148.0f);
        rim.quadraticTo (360.0f, 128.0f, 464.0f, 148.0f);
        rim.lineTo (470.0f, 198.0f);
        rim.quadraticTo (360.0f, 178.0f, 250.0f, 198.0f);
        rim.closeSubPath();
        press.outlined (rim, Ink::gold, 5.0f);
        juce::Path rimLine;
        rimLine.startNewSubPath (262.0f, 160.0f);
        rimLine.quadraticTo (360.0f, 142.0f, 458.0f, 160.0f);
        press.stroke (rimLine, 1.8f);
        juce::Path rimLow;
        rimLow.startNewSubPath (258.0f, 186.0f);
        rimLow.quadraticTo (360.0f, 168.0f, 462.0f, 186.0f);
        press.stroke (rimLow, 1.8f);
        juce::Path ruby;
        ruby.addEllipse (346.0f, 148.0f, 28.0f, 24.0f);
        press.outlined (ruby, Ink::red, 2.6f);
        for (const auto side : { -1.0f, 1.0f })
        {
            press.outlined (lozenge ({ 360.0f + side * 58.0f, 166.0f }, 12.0f, 12.0f), Ink::blue, 2.4f);
            // Pearls drop by 0.05 of their offset to follow the bow: y is 165.5 at 30 from the
            // centre and 168.3 at 86.
            for (const auto dx : { 30.0f, 86.0f })
                press.outlined (circle ({ 360.0f + side * dx, 164.0f + dx * 0.05f }, 5.0f), Ink::paper, 1.6f);
        }
    }
} // namespace

void printKingHalf (Press& press, float frameWidth)
{
    const P hand { 165.0f, 280.0f }, tip { 660.0f, 22.0f };
    // The head is drawn large and set smaller, so the robe gets its share of the half.
    const auto head = juce::AffineTransform::scale (0.8f, 0.8f, 360.0f, 0.0f).translated (0.0f, 8.0f);

    printRobe (press, frameWidth);
    // The blade goes in before the hair so it passes behind the head.
    printSword (press, hand, tip);
    // The transform lasts until restore; the cape between the two head groups has to print at full
    // size. x 360 stays put under it and y becomes 0.8 y + 8, so the beard's tip at 424 lands at
    // about 347.
    press.save();
    press.transform (head);
    printHair (press);
    press.restore();
    // Covers the ends of the hair, while the beard printed after it hangs over the cape.
    printCape (press);
    press.save();
    press.transform (head);
    printFace (press);
    printCrown (press);
    press.restore();
    // Goes over the cape; the hilt then goes over the sleeve, so the fist closes round the grip in
    // front of the cuff.
    printSleeve (press);
    printHilt (press, hand, tip);

    // The suit's pip beside the crown.
    press.fill (makeHeartPath ({ 30.0f, 30.0f, 100.0f, 92.0f }), Ink::red);
}
} // namespace halvek::art

// The picture under the moving parts: composed once per size, scale and level, at device pixels.

#include <faces/Underlay.h>

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    TEST (Underlay, ComposesAgainOnlyWhenTheSizeTheScaleOrALevelChanges)
    {
        Underlay<2> underlay;
        int composed = 0;
        // Each call goes through one painter that counts its own runs, so the count shows how
        // often the picture was really composed.
        const auto refresh = [&] (juce::Rectangle<int> bounds, float scale, Underlay<2>::Levels levels) {
            underlay.refresh (bounds, scale, levels, [&] (juce::Graphics& g) {
                ++composed;
                g.fillAll (juce::Colours::blue);
            });
        };

        const juce::Rectangle<int> bounds (0, 0, 40, 30);
        refresh (bounds, 1.0f, { 1.0f, 0.0f });
        refresh (bounds, 1.0f, { 1.0f, 0.0f });
        EXPECT_EQ (composed, 1);

        // Each of these three calls changes one thing against the call before it: a level, then
        // the scale, then the width. Every one must compose again, which takes the count from 1 to
        // 4.
        refresh (bounds, 1.0f, { 0.5f, 0.0f });
        refresh (bounds, 2.0f, { 0.5f, 0.0f });
        refresh (bounds.withWidth (41), 2.0f, { 0.5f, 0.0f });
        EXPECT_EQ (composed, 4);
    }

    TEST (Underlay, IsDrawnPixelForPixelAtADisplayScale)
    {
        constexpr float scale = 1.5f;
        Underlay<1> underlay;
        const juce::Rectangle<int> bounds (0, 0, 20, 20);
        underlay.refresh (bounds, scale, { 1.0f }, [] (juce::Graphics& g) {
            g.fillAll (juce::Colours::black);
            // At scale 1.5 the editor's x = 10 is device pixel 15, and the line's width of 1 / 1.5
            // covers just that one pixel.
            g.setColour (juce::Colours::white);
            // A line one device pixel wide, a fraction of an editor pixel.
            g.fillRect (juce::Rectangle<float> (10.0f, 0.0f, 1.0f / scale, 20.0f));
        });

        juce::Image window (juce::Image::ARGB, 30, 30, true);
        juce::Graphics g (window);
        // The window carries the same scale as the refresh, so 20 editor pixels fill its 30.
        g.addTransform (juce::AffineTransform::scale (scale));
        underlay.draw (g);

        EXPECT_EQ (window.getPixelAt (15, 10), juce::Colours::white);
        // The neighbours must stay fully black. A picture kept at 20 pixels and stretched to 30
        // would smear the line into them.
        EXPECT_EQ (window.getPixelAt (14, 10), juce::Colours::black);
        EXPECT_EQ (window.getPixelAt (16, 10), juce::Colours::black);
    }
} // namespace
} // namespace halvek::test

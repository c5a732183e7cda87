// Pictures prepared at the window's device resolution: made once, reused while what they show
// stays the same, and made again when it changes.

#include <pictures/ArtFrames.h>
#include <pictures/SunFilmAtSize.h>

#include <gtest/gtest.h>

namespace halvek::test
{
namespace
{
    // A context drawing `scale` device pixels per editor pixel, as on a high-density display.
    struct ScaledTarget
    {
        ScaledTarget (int width, int height, float scale)
            : image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale), true),
              g (image)
        {
            g.addTransform (juce::AffineTransform::scale (scale));
        }

        juce::Image image;
        juce::Graphics g;
    };

    // One-device-pixel stripes: they survive only if the frame is kept at device resolution.
    void paintStripes (juce::Graphics& g, juce::Rectangle<int> area, float scale)
    {
        g.setColour (juce::Colours::white);
        for (float x = (float) area.getX(); x < (float) area.getRight(); x += 2.0f / scale)
            g.fillRect (juce::Rectangle<float> (x, (float) area.getY(), 1.0f / scale, (float) area.getHeight()));
    }

    TEST (ArtFrames, PaintsEachStepOnceAndAgainOnlyWhenWhatItHoldsStillChanges)
    {
        ArtFrames<2> frames (4);
        const juce::Rectangle<int> window (10, 20, 30, 16);
        int painted = 0;
        ScaledTarget target (64, 64, 1.0f);
        const auto draw = [&] (int step, ArtFrames<2>::StillValues still) {
            frames.draw (target.g, window, still, step, [&] (juce::Graphics& g) {
                ++painted;
                g.fillAll (juce::Colours::red);
            });
        };

        draw (1, { 0.5f, 1.0f });
        draw (1, { 0.5f, 1.0f });
        draw (2, { 0.5f, 1.0f });
        EXPECT_EQ (painted, 2);

        draw (1, { 0.6f, 1.0f }); // the amount moved: every frame is stale
        draw (2, { 0.6f, 1.0f });
        EXPECT_EQ (painted, 4);

        EXPECT_EQ (target.image.getPixelAt (window.getX(), window.getY()), juce::Colours::red);
        EXPECT_EQ (target.image.getPixelAt (window.getX() - 1, window.getY()).getAlpha(), 0);
    }

    TEST (ArtFrames, KeepsItsFramesAtDevicePixelsSoFineDetailStaysSharpAtScaleTwo)
    {
        constexpr float scale = 2.0f;
        ArtFrames<2> frames (1);
        const juce::Rectangle<int> window (3, 5, 20, 10);
        ScaledTarget target (32, 32, scale);
        frames.draw (target.g, window, {}, 0, [&] (juce::Graphics& g) { paintStripes (g, window, scale); });

        // Alternate device pixels are lit and dark, exactly, across the whole window.
        const auto y = juce::roundToInt ((float) window.getCentreY() * scale);
        for (int x = window.getX() * 2; x < window.getRight() * 2; ++x)
            EXPECT_EQ (target.image.getPixelAt (x, y).getBrightness(), x % 2 == 0 ? 1.0f : 0.0f) << "at device pixel " << x;
    }

    TEST (SunFilmAtSize, RescalesAFrameOnceAndNeverBeyondTheFilmsOwnSize)
    {
        const juce::Image source (juce::Image::ARGB, filmFrameSize, filmFrameSize, true);
        SunFilmAtSize film;

        film.setSize (80);
        const auto& first = film.frame (SunFilmAtSize::Film::pale, 3, source);
        EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 80, 80));
        EXPECT_EQ (&film.frame (SunFilmAtSize::Film::pale, 3, source), &first);
        EXPECT_EQ (film.blendPicture().getBounds(), first.getBounds());

        film.setSize (4 * filmFrameSize);
        EXPECT_EQ (film.getSize(), filmFrameSize);
        EXPECT_EQ (film.frame (SunFilmAtSize::Film::footage, 0, source).getBounds(), source.getBounds());
    }
} // namespace
} // namespace halvek::test

/*
 * Draws the baseline, then scales the recorded samples by their own peak and strokes them as one
 * path, twice: a wide dim glow with a thin bright line on top. The section's amount sets the
 * height of the trace and its enabled level fades everything.
 */
#include "faces/SectionArt.h"

#include <algorithm>
#include <cmath>

namespace halvek
{
// An oscilloscope trace of the recent signal over a faint baseline.
void paintAttackArt (juce::Graphics& g, const SectionArtScene& scene)
{
    const auto v = scene.amount, e = scene.enabled;
    const auto& a = scene.animation;
    const auto& window = scene.area;

    g.setOpacity (1.0f);
    const auto x0 = window.getX() + 0.035f * window.getWidth(), pw = std::max (0.0f, 0.93f * window.getWidth());
    const auto y0 = window.getY() + 0.17f * window.getHeight(), ph = std::max (0.0f, 0.66f * window.getHeight());
    const auto mid = y0 + ph / 2.0f;

    g.setColour (juce::Colour (0xffffbd65).withAlpha (0.14f * e));
    g.drawHorizontalLine (juce::roundToInt (mid), x0, x0 + pw);

    // With next to no signal only the baseline remains, and the path is not built at all.
    if (a.signalGlow < 0.003f)
        return;

    float peak = 0.0f;
    for (const auto sample : a.historyCopy)
        peak = std::max (peak, std::abs (sample));
    // The loudest sample reaches 0.5 to 0.92 of full height as v goes from 0 to 1. The floor of
    // 0.1 stops near silence from being blown up: at v = 1 a peak of 0.02 reaches only 0.184.
    const auto gain = (0.42f * v + 0.5f) / std::max (peak, 0.1f);

    const auto last = (int) a.historyCopy.size() - 1;
    juce::Path trace;
    trace.preallocateSpace (3 * (last + 1));
    for (int t = 0; t <= last; ++t)
    {
        const auto f = (float) t / (float) last;
        // The ends taper to the baseline so the trace never starts or stops in mid-air.
        const auto taper = std::min (1.0f, 12.0f * std::min (f, 1.0f - f));
        const auto s = juce::jlimit (-1.0f, 1.0f, gain * a.historyCopy[(size_t) t]);
        // The factor 0.48 keeps even a full-scale sample just inside the band of height ph.
        const juce::Point<float> point { x0 + pw * f, mid - taper * s * ph * 0.48f };
        if (t == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }

    const auto level = juce::jlimit (0.0f, 1.0f, 1.65f * a.signalGlow) * e;
    g.setColour (juce::Colour (0xffff8a28).withAlpha ((0.16f * a.signalPeak + 0.12f) * level));
    g.strokePath (trace, juce::PathStrokeType (4.3f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
    g.setColour (juce::Colour (0xffffce72).withAlpha (level));
    g.strokePath (trace, juce::PathStrokeType (1.15f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
}
} // namespace halvek

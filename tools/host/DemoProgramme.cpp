/*
 * Synthesises a drum and bass loop at 118 beats a minute into a stereo buffer. The bass is laid
 * over the whole length first, then a grid of sixteenth notes adds drum hits on top, each voice
 * being a function of the time since its own hit. Everything is summed into the same buffer. The
 * voices share one seeded noise generator, so changing the order or length of hits changes the
 * noise in all later ones.
 */
#include "DemoProgramme.h"

#include <cmath>

namespace halvek::host
{
namespace
{
    constexpr double tempo = 118.0;
    constexpr double twoPi = juce::MathConstants<double>::twoPi;

    /** One hit: its start, which voice, how loud, and where in the stereo field. */
    struct Voice
    {
        // Here t is in seconds from the start of the hit, not of the programme.
        double (*render) (double t, juce::Random& noise);
        double gain;
        double pan; // -1 left .. 1 right
    };

    double kick (double t, juce::Random&)
    {
        // The phase is the integral of a falling pitch, 48 + 90·exp(-30t) Hz: 138 Hz at the start
        // and about 52 Hz after 0.1 s. Multiplying the changing frequency by t instead would bend
        // the sweep.
        const double phase = twoPi * (48.0 * t + 90.0 * (1.0 - std::exp (-t * 30.0)) / 30.0);
        return std::sin (phase) * std::exp (-t * 7.0);
    }

    double snare (double t, juce::Random& noise)
    {
        const double body = std::sin (twoPi * 185.0 * t) * std::exp (-t * 22.0);
        const double rattle = (noise.nextDouble() * 2.0 - 1.0) * std::exp (-t * 16.0);
        return 0.5 * body + 0.6 * rattle;
    }

    double hat (double t, juce::Random& noise)
    {
        return (noise.nextDouble() * 2.0 - 1.0) * std::exp (-t * 60.0);
    }

    double cymbal (double t, juce::Random& noise)
    {
        // Multiplying the two sines yields their difference and sum, 1800 Hz and 12400 Hz, which
        // gives a metallic ring.
        const double shimmer = std::sin (twoPi * 5300.0 * t) * std::sin (twoPi * 7100.0 * t);
        return ((noise.nextDouble() * 2.0 - 1.0) * 0.7 + 0.3 * shimmer) * std::exp (-t * 2.2);
    }

    void addHit (juce::AudioBuffer<float>& out, double sampleRate, double startSeconds, const Voice& voice,
                 juce::Random& noise)
    {
        const int start = static_cast<int> (startSeconds * sampleRate);
        // A hit lasts at most 1.5 s and is cut at the end of the buffer, so start + i stays in
        // range. By 1.5 s the cymbal, the slowest to fade, is down to about 4% of its starting
        // level.
        const int length = juce::jmin (out.getNumSamples() - start, static_cast<int> (sampleRate * 1.5));
        // Square roots keep the summed power equal to gain squared at any pan. At -0.5 the left
        // factor is 0.87 and the right 0.5.
        const double left = voice.gain * std::sqrt (0.5 * (1.0 - voice.pan));
        const double right = voice.gain * std::sqrt (0.5 * (1.0 + voice.pan));

        for (int i = 0; i < length; ++i)
        {
            // Rendered once per frame and shared by both channels; a second call would draw fresh
            // noise and lose the stereo position.
            const double v = voice.render (i / sampleRate, noise);
            out.addSample (0, start + i, static_cast<float> (v * left));
            out.addSample (1, start + i, static_cast<float> (v * right));
        }
    }

    void addBass (juce::AudioBuffer<float>& out, double sampleRate, double beat)
    {
        static constexpr double notes[] = { 55.0, 55.0, 65.41, 49.0 }; // A1 A1 C2 G1, one per bar
        double phase = 0.0;

        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const double t = i / sampleRate;
            // A bar lasts about 2.03 s, so t = 5 s falls in bar 2 and plays 65.41 Hz; after four
            // bars the notes repeat.
            const auto bar = static_cast<size_t> (t / (4.0 * beat)) % std::size (notes);
            // The decay restarts every half beat, about 0.25 s, which turns one running tone into
            // separate plucks.
            const double inEighth = std::fmod (t, beat * 0.5);
            // The phase is accumulated so that it stays continuous when the note changes;
            // computing it from t and the new frequency would jump and click.
            phase += twoPi * notes[bar] / sampleRate;
            const double tone = std::tanh (1.8 * std::sin (phase)) * std::exp (-inEighth * 5.0);
            const auto v = static_cast<float> (0.28 * tone);
            out.addSample (0, i, v);
            out.addSample (1, i, v);
        }
    }
} // namespace

juce::AudioBuffer<float> makeDemoProgramme (double sampleRate, double seconds)
{
    juce::AudioBuffer<float> out (2, juce::jmax (1, static_cast<int> (seconds * sampleRate)));
    // A new AudioBuffer holds undefined samples, and everything after this only adds to them.
    out.clear();

    // The fixed seed makes each call with the same arguments draw the same noise.
    juce::Random noise (0x5eed);
    const double beat = 60.0 / tempo;
    const Voice kickVoice { kick, 0.55, 0.0 };
    const Voice snareVoice { snare, 0.32, 0.1 };
    const Voice hatVoice { hat, 0.12, 0.45 };
    const Voice cymbalVoice { cymbal, 0.1, -0.5 };

    addBass (out, sampleRate, beat);

    // Start times are multiplied out from the index, so rounding errors do not build up over a
    // long programme. With zero seconds there are no hits, though the buffer still has one sample.
    for (int sixteenth = 0; sixteenth * beat / 4.0 < seconds; ++sixteenth)
    {
        const double start = sixteenth * beat / 4.0;
        const int step = sixteenth % 16;

        if (step == 0 || step == 6 || step == 8 || step == 11)
            addHit (out, sampleRate, start, kickVoice, noise);
        if (step == 4 || step == 12)
            addHit (out, sampleRate, start, snareVoice, noise);
        if (step % 2 == 0)
            addHit (out, sampleRate, start, hatVoice, noise);
        // 32 sixteenths are two bars, so the cymbal marks every other bar.
        if (sixteenth % 32 == 0)
            addHit (out, sampleRate, start, cymbalVoice, noise);
    }

    return out;
}
} // namespace halvek::host

// DPF's example effects from Debian's dpf-plugins source, built as CLAP plug-ins by scripts/linux/build-dpf-clap.sh
// and rendered through halvek-host: plug-ins we did not write, whose sound follows plainly from their code, so the
// host's CLAP side is held to what any host owes them (parameters set by name, both channels in order, the
// session's sample rate, every frame through). Skipped until that script has filled the cache.

#include "ToolRun.h"
#include "WrittenAudio.h"
#include "host/AudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using namespace halvek::test;

constexpr double rate = 48000.0;
constexpr int frames = 48000;
constexpr double twoPi = 6.283185307179586;

/** Two different tones, one a channel, each crossing zero both ways and reaching 0.8 of full scale. */
double programmeSample (int channel, int frame)
{
    const auto t = frame / rate;
    return channel == 0 ? 0.8 * std::sin (twoPi * 220.0 * t) : 0.5 * std::sin (twoPi * 330.0 * t) + 0.3;
}

/** Soul Force's waveshaper before its output stage: odd, with coeff = 1 - 1 / (0.99 shape + 0.005)
    (DistrhoPluginSoulForce.cpp:134, 249-265). Its constructor starts coeff at 0.5 whatever the shape (:33), so
    the tests set the shape rather than trust a host to send the default. */
double soulForceCurve (double x, double shape)
{
    const auto coeff = 1.0 - 1.0 / (0.99 * shape + 0.005);
    const auto size = std::abs (x);
    return size == 0.0 ? 0.0 : std::copysign (size / (size + coeff * (size - 1.0)), x);
}

/** Soul Force's footswitch fades its effect in by 0.01f a frame while below 1 (:296-302): in single precision
    the 101st step lands on 1.0099994, where it stays, mixing in a hundredth of the input inverted. */
double soulForceFootswitchGain()
{
    float gain = 0.0f;
    while (gain < 1.0f)
        gain += 0.01f;
    return static_cast<double> (gain);
}

/** Soul Force with its footswitch on: the shaped sample through tanh at 0.9 (:291), then the footswitch's mix. */
double soulForce (double x, double shape)
{
    const auto gain = soulForceFootswitchGain();
    return gain * 0.9 * std::tanh (soulForceCurve (x, shape)) + (1.0 - gain) * x;
}

/** Ping Pong Pan at full width: the pan follows sin (2 pi f n / rate) and turns down only the far channel
    (DistrhoPluginPingPongPan.cpp:149-155, its phase starting at 0 at :137). */
double pingPongGain (int channel, int frame, double hertz)
{
    const auto pan = std::sin (twoPi * hertz * frame / rate);
    return channel == 0 ? 1.0 - std::max (pan, 0.0) : 1.0 + std::min (pan, 0.0);
}

struct Reference
{
    const char* name;
    const char* plugin; // in the cache
    std::vector<const char*> settings; // --set arguments
    std::function<double (int channel, int frame, double input)> expected;
    double tolerance; // the largest |output - expected| allowed: 0 where the code passes the input through
    int settledFrom = 0; // the frames before are the plug-in's own fade-in
};

// What each plug-in's code (plugins/<name>/ in dpf-plugins 1.6+ds-2) does to a sample x.
const Reference references[] = {
    // Three bands split by one-pole filters and summed back at unit gain: x again, to float rounding
    // (DistrhoPlugin3BandEQ.cpp:242-253).
    { "ThreeBandEqFlat", "3BandEQ.clap", { "Low=0", "Mid=0", "High=0", "Master=0" },
      [] (int, int, double x) { return x; }, 1.0e-6 },
    // Its "dB" are exp (value / 8.656170245), 8.656... being 6 / ln 2: -6 halves (:22, 169).
    { "ThreeBandEqMasterHalves", "3BandEQ.clap", { "Master=-6" },
      [] (int, int, double x) { return 0.5 * x; }, 1.0e-6 },
    // A pan of sin (phase) * width: at no width both channels multiply by 1.
    { "PingPongPanNoWidth", "PingPongPan.clap", { "Width=0" },
      [] (int, int, double x) { return x; }, 0.0 },
    // Frequency is in hundredths of a hertz (:106, 132): 100 swings once a second, at any sample rate. The phase
    // adds up in single precision, so it drifts by thousandths over a second.
    { "PingPongPanSwings", "PingPongPan.clap", { "Width=100", "Frequency=100" },
      [] (int channel, int frame, double x) { return x * pingPongGain (channel, frame, 1.0); }, 0.01 },
    // Footswitch off from the first frame: the input itself.
    { "SoulForceFootOff", "SoulForce.clap", { "Foot=0" },
      [] (int, int, double x) { return x; }, 0.0 },
    // Shape 0.5 makes the curve a straight line, leaving the output stage and the footswitch, settled after
    // its fade-in of 101 frames.
    { "SoulForceStraightShape", "SoulForce.clap", { "Shape=0.5", "FBack=0", "Foot=1" },
      [] (int, int, double x) { return soulForce (x, 0.5); }, 1.0e-5, 128 },
    { "SoulForceFullShape", "SoulForce.clap", { "Shape=1", "FBack=0", "Foot=1" },
      [] (int, int, double x) { return soulForce (x, 1.0); }, 1.0e-5, 128 },
};

class DpfClapReference : public ::testing::TestWithParam<Reference>
{
};

TEST_P (DpfClapReference, RendersWhatItsCodeSays)
{
    const auto& reference = GetParam();
    const auto plugin = juce::File (HALVEK_DPF_CLAP_DIR).getChildFile (reference.plugin);
    if (! plugin.existsAsFile())
        GTEST_SKIP() << "no " << plugin.getFullPathName() << ": scripts/linux/build-dpf-clap.sh builds it";

    juce::AudioBuffer<float> programme (2, frames);
    for (int channel = 0; channel < 2; ++channel)
        for (int frame = 0; frame < frames; ++frame)
            programme.setSample (channel, frame, static_cast<float> (programmeSample (channel, frame)));
    const juce::TemporaryFile input (".wav"), output (".wav");
    ASSERT_TRUE (halvek::host::writeWav (input.getFile(), programme, rate, halvek::host::SampleFormat::float32));

    juce::StringArray command { HALVEK_HOST_TOOL, plugin.getFullPathName(), "--input", input.getFile().getFullPathName(),
                                "--output", output.getFile().getFullPathName() };
    for (const auto* setting : reference.settings)
        command.addArray ({ "--set", setting });
    const auto run = runProgram (command);
    ASSERT_EQ (run.exitCode, 0) << command.joinIntoString (" ") << "\n" << run.output;

    const auto written = readWrittenAudio (output.getFile());
    ASSERT_EQ (written.audio.getNumChannels(), 2);
    ASSERT_EQ (written.audio.getNumSamples(), frames);
    double worst = -1.0, got = 0.0, wanted = 0.0;
    int worstChannel = 0, worstFrame = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int frame = reference.settledFrom; frame < frames; ++frame)
        {
            const auto x = static_cast<double> (programme.getSample (channel, frame));
            const auto expected = reference.expected (channel, frame, x);
            const auto sample = static_cast<double> (written.audio.getSample (channel, frame));
            if (std::abs (sample - expected) > worst)
            {
                worst = std::abs (sample - expected);
                got = sample, wanted = expected, worstChannel = channel, worstFrame = frame;
            }
        }
    EXPECT_LE (worst, reference.tolerance) << "channel " << worstChannel << ", frame " << worstFrame << ": "
                                           << got << " where the code gives " << wanted;
}

INSTANTIATE_TEST_SUITE_P (Dpf, DpfClapReference, ::testing::ValuesIn (references),
                          [] (const auto& test) { return std::string (test.param.name); });
} // namespace

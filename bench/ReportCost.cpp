/*
 * Times three jobs on the same programme: rendering it through the processor, measuring its input
 * and output afterwards, and rendering with both followed on the way. The plain render has to come
 * first, because it fills the buffer the second job measures and its time is the base of both
 * percentages. One processor, set up once, serves all the renders.
 */
#include "ReportCost.h"

#include "host/AudioLoudness.h"
#include "host/LoudnessFollower.h"
#include "host/DemoProgramme.h"

#include <CorvaneFinish.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace halvek::bench
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    // Keeps the shortest of three runs, the one least disturbed by the rest of the system.
    template <typename Work>
    double bestSeconds (Work&& work)
    {
        double best = 1.0e9;
        for (int run = 0; run < 3; ++run)
        {
            const auto start = std::chrono::steady_clock::now();
            work();
            best = std::min (best, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }
} // namespace

int reportLoudnessCost()
{
    const auto programme = host::makeDemoProgramme (rate, 30.0);
    CorvaneFinish master (-1);
    master.prepareToPlay (rate, blockSize);
    auto& parameters = master.getParameterState();
    // A master as it is used: every section at work, 12 dB into the limiter.
    for (const auto& [id, value] : { std::pair { "in", 12.0f }, std::pair { "limiter_enabled", 1.0f }, std::pair { "weight", 0.6f },
                                     std::pair { "heat", 0.6f }, std::pair { "air", 0.6f }, std::pair { "punch", 0.6f },
                                     std::pair { "ignite", 0.6f } })
        if (auto* parameter = parameters.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

    juce::AudioBuffer<float> rendered (2, programme.getNumSamples());
    juce::MidiBuffer midi;
    // Copies each block of the programme into the output buffer and processes it there, so every
    // render starts from the same input although the last one overwrote the buffer. The last block
    // may be shorter: 1440000 frames make 2812 full blocks and one of 256.
    const auto render = [&] (const std::function<void (int)>& onFramesDone) {
        for (int start = 0; start < rendered.getNumSamples(); start += blockSize)
        {
            const auto length = std::min (blockSize, rendered.getNumSamples() - start);
            for (int c = 0; c < 2; ++c)
                rendered.copyFrom (c, start, programme, c, start, length);
            // Refers to the samples of `rendered` from `start` on without copying them, so the
            // processor writes straight into the result.
            juce::AudioBuffer<float> block (rendered.getArrayOfWritePointers(), 2, start, length);
            master.processBlock (block, midi);
            if (onFramesDone)
                onFramesDone (start + length);
        }
    };

    const auto renderSeconds = bestSeconds ([&] { render ({}); });
    const auto measureSeconds = bestSeconds ([&] {
        host::measureLoudness (programme, rate);
        host::measureLoudness (rendered, rate);
    });
    // As halvek-host does it: the input measured while the render runs, the output as it comes out.
    const auto followedSeconds = bestSeconds ([&] {
        // Both followers are created inside the timed work, so their setup counts towards the
        // cost.
        host::LoudnessFollower input (programme, rate), output (rendered, rate);
        input.framesFinal (programme.getNumSamples());
        // `done` grows by 512, so the remainder falls below 512 once in 32 blocks, at multiples of
        // 16384. The second test passes on the end of the render, which rarely lands on such a
        // multiple.
        render ([&] (int done) {
            if (done % 16384 < blockSize || done == rendered.getNumSamples())
                output.framesFinal (done);
        });
        // Asking for the figures before the clock stops includes whatever work is left to complete
        // them.
        input.figures();
        output.figures();
    });

    std::printf ("\nloudness report of the demo programme (30 s, 48 kHz stereo) through the Tamsel Master, every section at 60 %%,"
                 " limiter on, +12 dB in\n%-52s %9.1f ms\n%-52s %9.1f ms %6.1f %% of the render\n"
                 "%-52s %9.1f ms %6.1f %% more than the render  (goal 10 %%)\n",
                 "render", renderSeconds * 1000.0, "measuring input and output after it (one core)", measureSeconds * 1000.0,
                 100.0 * measureSeconds / renderSeconds, "render measured as it goes, as halvek-host does",
                 followedSeconds * 1000.0, 100.0 * (followedSeconds - renderSeconds) / renderSeconds);
    return 0;
}
} // namespace halvek::bench

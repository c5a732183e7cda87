// The loudness report measures a render while the render still writes it. Built with
// ThreadSanitizer, a read of a frame before it is final fails the run.

#include "host/AudioLoudness.h"
#include "host/DemoProgramme.h"
#include "host/LoudnessFollower.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr double rate = 48000.0;

TEST (LoudnessFollowerConcurrency, MeasuresWhatIsWrittenWhileItIsWrittenAsAWholeMeasurementWould)
{
    const auto programme = halvek::host::makeDemoProgramme (rate, 6.0);
    const auto whole = halvek::host::measureLoudness (programme, rate);

    for (const int chunk : { 1, 700, 48000 })
    {
        SCOPED_TRACE (chunk);
        juce::AudioBuffer<float> written (2, programme.getNumSamples());
        halvek::host::LoudnessFollower follower (written, rate);

        std::thread writer ([&] {
            for (int start = 0; start < written.getNumSamples(); start += chunk)
            {
                const auto length = juce::jmin (chunk, written.getNumSamples() - start);
                for (int c = 0; c < 2; ++c)
                    written.copyFrom (c, start, programme, c, start, length);
                follower.framesFinal (start + length);
            }
        });
        const auto followed = follower.figures();
        writer.join();

        EXPECT_EQ (followed.integratedLufs, whole.integratedLufs);
        EXPECT_EQ (followed.loudnessRangeLu, whole.loudnessRangeLu);
        EXPECT_EQ (followed.maxShortTermLufs, whole.maxShortTermLufs);
        EXPECT_EQ (followed.truePeakDbtp, whole.truePeakDbtp);
    }
}

TEST (LoudnessFollowerConcurrency, LetsItsThreadGoWhenLeftBeforeTheEnd)
{
    juce::AudioBuffer<float> written (2, 48000);
    written.clear();
    {
        halvek::host::LoudnessFollower follower (written, rate);
        follower.framesFinal (1000);
    } // a render that failed half way: leaving must not hang
    SUCCEED();
}
} // namespace

/*
 * Sends short hand-made buffers through a DisplayAnalysis and reads back what it stored in the
 * DisplayFeed. An update takes the audio, an optional play head and an optional input gain. From
 * the audio it keeps one sample per decimation step in a history ring and derives the signal
 * level, the band levels and the clip event; the play head supplies tempo and beat phase. The feed
 * has to be prepared with the sample rate before the first update, which the Analysis helper does.
 */
#include "DisplayAnalysis.h"
#include "FakePlayHead.h"

#include <gtest/gtest.h>

using halvek::DisplayAnalysis;
using halvek::DisplayFeed;
using halvek::test::FakePlayHead;

namespace
{
// Takes frames as { left, right } pairs. The index moves on only with the second write, so both
// samples of a pair land in the same frame.
juce::AudioBuffer<float> stereo (std::initializer_list<std::pair<float, float>> frames)
{
    juce::AudioBuffer<float> buffer (2, static_cast<int> (frames.size()));
    int i = 0;
    for (const auto& [l, r] : frames)
    {
        buffer.setSample (0, i, l);
        buffer.setSample (1, i++, r);
    }
    return buffer;
}

// n counts picks from the start of the feed; the modulo maps it to its slot in the ring. A pick
// can be read until historySize newer ones have overwritten it.
float historyAt (const DisplayFeed& feed, std::uint32_t n)
{
    return feed.history[n % DisplayFeed::historySize].load();
}

// The feed is declared first because the analysis is initialised with a reference to it. At the
// default 10000 Hz the step is 1, so every frame becomes a pick and tests can predict the history
// directly.
struct Analysis
{
    explicit Analysis (double rate = 10000.0) { analysis.prepareDisplayFeed (rate); }
    DisplayFeed feed;
    DisplayAnalysis analysis { feed };
};
} // namespace

TEST (DisplayAnalysis, DecimatesToAboutTenKilohertzAtEveryRate)
{
    // The step is the rate divided by 10000 and rounded: 4.41 gives 4 and 4.8 gives 5. Halves go
    // to the even number, so 1.5 and 2.5 both give 2, and 0.1 is raised to 1, since a step of 0
    // could not advance.
    const std::pair<double, int> cases[] = { { 44100, 4 },  { 48000, 5 },  { 88200, 9 }, { 96000, 10 }, { 192000, 19 },
                                             { 8000, 1 },   { 15000, 2 },  { 25000, 2 }, { 1000, 1 } };

    for (const auto& [rate, step] : cases)
        EXPECT_EQ (Analysis (rate).analysis.getDecimationStep(), step) << rate;
}

TEST (DisplayAnalysis, PicksTheLouderChannelClampedAndFinite)
{
    Analysis a;
    // The first frame is a tie, which the left channel wins; the second shows that the sign
    // survives; the third and fourth exceed the limit of 2 on either side.
    a.analysis.updateDisplayFeed (stereo ({ { 0.5f, -0.5f }, { 0.2f, -0.7f }, { 3.0f, 1.0f }, { -5.0f, 0.0f },
                                            { std::nanf (""), 0.1f }, { 0.1f, INFINITY }, { std::nanf (""), 0.0f },
                                            { 0.0f, std::nanf ("") } }),
                                  nullptr, std::nullopt);

    // NaN is never the louder candidate; infinity is, and is then stored as 0, as is a NaN left alone.
    const float expected[] = { 0.5f, -0.7f, 2.0f, -2.0f, 0.1f, 0.0f, 0.0f, 0.0f };
    for (std::uint32_t n = 0; n < 8; ++n)
        EXPECT_EQ (historyAt (a.feed, n), expected[n]) << n;

    EXPECT_EQ (a.feed.historyCount.load(), 8u);
    // The level is 0.7 times the RMS plus 0.3 times the peak, taken from the picks as stored. The
    // squares sum to 8.75 over eight picks, zeros included, so the RMS is about 1.046 and the
    // level about 1.332.
    EXPECT_NEAR (a.feed.signalLevel.load(), 0.7f * std::sqrt ((0.25f + 0.49f + 4 + 4 + 0.01f) / 8.0f) + 0.3f * 2.0f, 1e-6);
}

TEST (DisplayAnalysis, MonoPicksChannelZeroAndAveragesOneChannel)
{
    Analysis a;
    juce::AudioBuffer<float> mono (1, 3);
    mono.setSample (0, 0, -0.25f);
    mono.setSample (0, 1, 0.5f);
    mono.setSample (0, 2, 0.125f);
    a.analysis.updateDisplayFeed (mono, nullptr, std::nullopt);

    EXPECT_EQ (historyAt (a.feed, 0), -0.25f);
    EXPECT_EQ (historyAt (a.feed, 1), 0.5f);
    // The count goes up once per update, not once per pick: three picks were made here.
    EXPECT_EQ (a.feed.updateCount.load(), 1);
}

TEST (DisplayAnalysis, SpacingContinuesAcrossSubBlocks)
{
    Analysis a (48000.0); // a pick every 5 samples
    ASSERT_EQ (a.analysis.getDecimationStep(), 5);
    std::vector<bool> picked;

    for (int block = 0; block < 10; ++block)
    {
        const auto before = a.feed.historyCount.load();
        // A computed level cannot be negative, so -1 still being there afterwards proves that the
        // level was not written.
        a.feed.signalLevel.store (-1.0f);
        a.analysis.updateDisplayFeed (stereo ({ { 0.1f, 0 }, { 0.1f, 0 }, { 0.1f, 0 } }), nullptr, std::nullopt);
        const bool tookOne = a.feed.historyCount.load() != before;
        picked.push_back (tookOne);
        EXPECT_EQ (a.feed.signalLevel.load() == -1.0f, ! tookOne) << "signal level only moves with picks";
    }

    // Picks fall on samples 0, 5, 10, 15, 20 and 25. Blocks of three hold them in blocks 0, 1, 3,
    // 5, 6 and 8; restarting the count in every block would give a pick each time.
    EXPECT_EQ (picked, (std::vector<bool> { true, true, false, true, false, true, true, false, true, false }));
    EXPECT_EQ (a.feed.updateCount.load(), 10) << "band levels and the count update every sub-block";
}

TEST (DisplayAnalysis, AnEmptySubBlockChangesNothing)
{
    Analysis a;
    // Both kinds of empty buffer are tried: channels without samples, and samples without
    // channels.
    a.analysis.updateDisplayFeed (juce::AudioBuffer<float> (2, 0), nullptr, std::nullopt);
    a.analysis.updateDisplayFeed (juce::AudioBuffer<float> (0, 16), nullptr, std::nullopt);
    EXPECT_EQ (a.feed.updateCount.load(), 0);
    EXPECT_EQ (a.feed.beatPhase.load(), -1.0f);
}

TEST (DisplayAnalysis, ClipEventComparesThePeakAfterTheInputGain)
{
    struct Case
    {
        float peak;
        std::optional<float> gain;
        bool clips;
    };

    // A gain of 6 dB is about 1.9953, so 0.5012 reaches 1.00002 and clips while 0.5 stops at
    // 0.9976. Exactly 1.0 already counts as a clip.
    const Case cases[] = {
        { 0.5012f, juce::Decibels::decibelsToGain (6.0f), true },
        { 0.5f, juce::Decibels::decibelsToGain (6.0f), false },
        { 1.0f, 1.0f, true },
        { 0.999f, 1.0f, false },
        { 1.5f, std::nullopt, false }, // single-section plug-ins never test
    };

    for (const auto& c : cases)
    {
        Analysis a;
        // The peak is negative and on the right channel, so the test fails if only the left
        // channel or only positive samples are examined.
        a.analysis.updateDisplayFeed (stereo ({ { 0.0f, -c.peak } }), nullptr, c.gain);
        EXPECT_EQ (a.feed.takeClipEvent(), c.clips) << c.peak;
        EXPECT_FALSE (a.feed.takeClipEvent()) << "taking the event clears it";
    }
}

TEST (DisplayAnalysis, ReadsTempoAndBeatPhaseFromThePlayHead)
{
    struct Case
    {
        bool playing;
        std::optional<double> ppq, bpm;
        float phase, hostBpm;
    };

    // The phase is the position minus its floor, so -0.25 gives 0.75 and not -0.25. A stopped
    // transport or a missing position gives -1 but leaves the tempo readable; a tempo that is not
    // a number becomes 0 without disturbing the phase.
    const Case cases[] = {
        { true, 7.25, 120.0, 0.25f, 120.0f },
        { true, -0.25, 90.0, 0.75f, 90.0f },
        { false, 7.25, 120.0, -1.0f, 120.0f },
        { true, std::nullopt, 0.0, -1.0f, 0.0f },
        { true, 1.5, std::nan (""), 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        FakePlayHead playHead;
        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (c.playing);
        if (c.ppq)
            info.setPpqPosition (*c.ppq);
        if (c.bpm)
            info.setBpm (*c.bpm);
        playHead.position = info;

        Analysis a;
        a.analysis.updateDisplayFeed (stereo ({ { 0.1f, 0.1f } }), &playHead, std::nullopt);
        EXPECT_FLOAT_EQ (a.feed.beatPhase.load(), c.phase);
        EXPECT_FLOAT_EQ (a.feed.hostBpm.load(), c.hostBpm);
    }

    Analysis withoutHost;
    // The stale tempo is planted so that the check proves the update resets it when there is no
    // play head.
    withoutHost.feed.hostBpm.store (99.0f);
    withoutHost.analysis.updateDisplayFeed (stereo ({ { 0.1f, 0.1f } }), nullptr, std::nullopt);
    EXPECT_EQ (withoutHost.feed.hostBpm.load(), 0.0f);
    EXPECT_EQ (withoutHost.feed.beatPhase.load(), -1.0f);
}

TEST (DisplayAnalysis, BandLevelsSeparateLowsMidsAndHighs)
{
    const double rate = 48000.0;
    const std::tuple<double, const char*> tones[] = { { 60.0, "low" }, { 1700.0, "mid" }, { 9000.0, "high" } };

    for (const auto& [frequency, band] : tones)
    {
        Analysis a (rate);
        // A tenth of a second holds a whole number of cycles of each tone, 6 of them at 60 Hz.
        juce::AudioBuffer<float> tone (2, 4800);
        for (int i = 0; i < tone.getNumSamples(); ++i)
            for (int c = 0; c < 2; ++c)
                tone.setSample (c, i, 0.5f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate)));

        a.analysis.updateDisplayFeed (tone, nullptr, std::nullopt);
        const float levels[] = { a.feed.lowBandLevel.load(), a.feed.midBandLevel.load(), a.feed.highBandLevel.load() };
        const auto loudest = std::max_element (std::begin (levels), std::end (levels)) - std::begin (levels);
        // The index follows the order of levels: low, mid, high. The names are wrapped in
        // juce::String because comparing two char pointers would compare addresses, not text.
        EXPECT_EQ (loudest, juce::String (band) == "low" ? 0 : juce::String (band) == "mid" ? 1 : 2) << band;
        // A sine of amplitude 0.5 has an RMS of about 0.354; the tolerance leaves room for the
        // filters' losses and settling.
        EXPECT_NEAR (levels[loudest], 0.5f / std::sqrt (2.0f), 0.06f) << band;
    }
}

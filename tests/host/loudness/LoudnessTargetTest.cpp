// The gain that lands a file on a loudness target, and the ceiling that may refuse it.

#include "loudness/LoudnessTarget.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using namespace halvek::host;

// The gain is the target less the integrated loudness, and nullopt where there is none to give.
struct TargetCase
{
    const char* name;
    double integrated, truePeak, target;
    std::optional<double> gain;
    bool allowed;
    const char* refusal; // a part of it
};

void PrintTo (const TargetCase& tested, std::ostream* out)
{
    *out << tested.name;
}

// The ceiling is -1.0 dBTP for each row. In the first row -14 - (-20) gives +6 dB, which lifts the
// -8 peak to -2. From -7 the peak lands on -1, which still passes, and from -3 it reaches +3 and
// is refused.
const TargetCase targetCases[] = {
    { "UpUnderTheCeiling", -20.0, -8.0, -14.0, 6.0, true, "" },
    { "UpToTheCeilingExactly", -20.0, -7.0, -14.0, 6.0, true, "" },
    { "UpPastTheCeiling", -20.0, -3.0, -14.0, 6.0, false, "it would peak at +3.0 dBTP, above the -1.0 dBTP ceiling" },
    { "DownIsAlwaysAllowed", -9.0, 0.5, -14.0, -5.0, true, "" },
    { "SilenceHasNoGain", LoudnessFigures::silent, LoudnessFigures::silent, -14.0, std::nullopt, false, "silent" },
};

class Targets : public ::testing::TestWithParam<TargetCase>
{
};

TEST_P (Targets, GiveTheGainAndRefuseWhatWouldPassTheCeiling)
{
    const auto& c = GetParam();
    LoudnessFigures figures;
    figures.integratedLufs = c.integrated;
    figures.truePeakDbtp = c.truePeak;

    const auto match = matchLoudness (figures, c.target, -1.0);
    // Stops the test on a mismatch, so the gain is not read from an empty optional below.
    ASSERT_EQ (match.gainDb.has_value(), c.gain.has_value());
    if (c.gain)
    {
        EXPECT_DOUBLE_EQ (*match.gainDb, *c.gain);
    }
    EXPECT_EQ (match.allowed, c.allowed);
    EXPECT_NE (match.refusal.find (c.refusal), std::string::npos) << match.refusal;
    // A refusal text goes with exactly those matches that are not allowed.
    EXPECT_EQ (match.refusal.empty(), c.allowed);
}

INSTANTIATE_TEST_SUITE_P (Levels, Targets, ::testing::ValuesIn (targetCases),
                          [] (const auto& tested) { return std::string (tested.param.name); });

TEST (LoudnessTarget, AGainMovesEveryLevelButNotTheRange)
{
    const LoudnessFigures before { -20.0, 7.0, -15.0, -17.0, -4.0, -3.5 };
    // The five levels rise by 6, for example the true peak from -3.5 to 2.5, while the range is a
    // difference between levels and stays at 7.
    const auto after = withGain (before, 6.0);

    EXPECT_DOUBLE_EQ (after.integratedLufs, -14.0);
    EXPECT_DOUBLE_EQ (after.loudnessRangeLu, 7.0);
    EXPECT_DOUBLE_EQ (after.maxMomentaryLufs, -9.0);
    EXPECT_DOUBLE_EQ (after.maxShortTermLufs, -11.0);
    EXPECT_DOUBLE_EQ (after.samplePeakDbfs, 2.0);
    EXPECT_DOUBLE_EQ (after.truePeakDbtp, 2.5);
}
} // namespace

#pragma once

#include <limits>

namespace halvek::host
{
/** What EBU R128 says about a piece of audio. Silence has no level, so its levels read as -infinity. */
struct LoudnessFigures
{
    static constexpr double silent = -std::numeric_limits<double>::infinity();

    double integratedLufs = silent;
    double loudnessRangeLu = 0.0;
    double maxMomentaryLufs = silent;
    double maxShortTermLufs = silent;
    double samplePeakDbfs = silent;
    double truePeakDbtp = silent;
};
} // namespace halvek::host

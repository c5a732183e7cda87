/*
 * Works out the one gain that brings measured figures to a loudness target, and refuses it when
 * the true peak would then pass the ceiling.
 */
#include "loudness/LoudnessTarget.h"

#include <cmath>
#include <cstdio>

namespace halvek::host
{
LoudnessMatch matchLoudness (const LoudnessFigures& figures, double targetLufs, double ceilingDbtp)
{
    LoudnessMatch match;
    if (! std::isfinite (figures.integratedLufs))
    {
        match.refusal = "silent: no gain reaches the target";
        return match;
    }

    // From -20 LUFS to a target of -14 the gain is +6 dB, so a true peak of -3 dBTP lands at +3
    // and fails a -1 ceiling. A peak exactly on the ceiling passes.
    match.gainDb = targetLufs - figures.integratedLufs;
    const auto peak = figures.truePeakDbtp + *match.gainDb;
    match.allowed = ! (peak > ceilingDbtp);
    if (! match.allowed)
    {
        char text[120];
        std::snprintf (text, sizeof (text), "not normalised: it would peak at %+.1f dBTP, above the %+.1f dBTP ceiling",
                       peak, ceilingDbtp);
        match.refusal = text;
    }
    return match;
}

LoudnessFigures withGain (LoudnessFigures figures, double gainDb)
{
    for (auto* level : { &figures.integratedLufs, &figures.maxMomentaryLufs, &figures.maxShortTermLufs,
                         &figures.samplePeakDbfs, &figures.truePeakDbtp })
        *level += gainDb;
    return figures;
}
} // namespace halvek::host

#pragma once

#include "loudness/LoudnessFigures.h"

#include <optional>
#include <string>

namespace halvek::host
{
/** What landing a file on a loudness target takes, and whether its true peak allows it. */
struct LoudnessMatch
{
    std::optional<double> gainDb; // none for silence, which no gain brings to a loudness
    bool allowed = false;         // the gain keeps the true peak at or under the ceiling
    std::string refusal;          // why not, when not
};

LoudnessMatch matchLoudness (const LoudnessFigures& figures, double targetLufs, double ceilingDbtp);

/** The figures of the same audio after a gain: levels move by it, the loudness range does not. */
LoudnessFigures withGain (LoudnessFigures figures, double gainDb);
} // namespace halvek::host

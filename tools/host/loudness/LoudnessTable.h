#pragma once

#include "loudness/LoudnessFigures.h"

#include <optional>
#include <string>
#include <vector>

namespace halvek::host
{
/** A level to one decimal place, silence as "-inf". */
std::string formatLevel (double value);

/** The figures of the input, and of the output when there is one, with the change between them, as an
    aligned table for a terminal. */
std::string formatReport (const LoudnessFigures& input, const std::optional<LoudnessFigures>& output);

/** The same figures for scripts, as {"input", "output", "change"}; a missing output and change are null,
    and so is any level of silence, as JSON has no infinity. */
std::string reportJson (const LoudnessFigures& input, const std::optional<LoudnessFigures>& output);

/** One file of an album run: its figures, or why it has none. */
struct AlbumRow
{
    std::string name;
    std::optional<LoudnessFigures> input;
    std::optional<LoudnessFigures> output;
    std::string failure;
    std::optional<double> gainToTargetDb;
    std::string note; // what was not done to a file that was written, and why
};

/** One aligned line per file with its output's loudness, range and true peak (the input's when it was only
    measured), the gain to the target when one was asked for and any note; a failed file shows its reason
    instead. */
std::string formatAlbumSummary (const std::vector<AlbumRow>& rows);
} // namespace halvek::host

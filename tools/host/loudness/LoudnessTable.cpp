/*
 * Turns loudness figures into text: an aligned report for one file, the same report as JSON, and a
 * table for an album. One list of figures drives both forms of the single report, so they agree in
 * content and order. Both tables are built as rows of strings and passed to layOut, which measures
 * the columns before it writes a line. Values that are not finite become words or null on the way,
 * as silence has no level to print.
 */
#include "loudness/LoudnessTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace halvek::host
{
namespace
{
// The member pointer lets one entry read its figure from the input and the output alike, as in
// `input.*figure.value`.
struct Figure
{
    const char* label;
    const char* unit;
    const char* jsonKey;
    double LoudnessFigures::*value;
};

// The order here is the order of the report's rows and of the JSON members; a new entry appears in
// both without further code.
constexpr Figure reportedFigures[] = {
    { "integrated", "LUFS", "integrated_lufs", &LoudnessFigures::integratedLufs },
    { "loudness range", "LU", "loudness_range_lu", &LoudnessFigures::loudnessRangeLu },
    { "max momentary", "LUFS", "max_momentary_lufs", &LoudnessFigures::maxMomentaryLufs },
    { "max short-term", "LUFS", "max_shortterm_lufs", &LoudnessFigures::maxShortTermLufs },
    { "sample peak", "dBFS", "sample_peak_dbfs", &LoudnessFigures::samplePeakDbfs },
    { "true peak", "dBTP", "true_peak_dbtp", &LoudnessFigures::truePeakDbtp },
};

// to_chars, unlike printf, ignores the locale: a script reading the JSON always sees a decimal point.
std::string fixed (double value, int decimals, bool withSign)
{
    // What rounds to nothing reads as +0.0, never -0.0.
    const auto scale = std::pow (10.0, decimals);
    // Rounding comes before the sign is chosen: -0.04 at one decimal becomes -0.0, which the next
    // test turns into plain zero, so it prints as "+0.0" when a sign is asked for.
    value = std::round (value * scale) / scale;
    if (value == 0.0)
        value = 0.0;

    char text[32];
    const auto end = std::to_chars (std::begin (text), std::end (text), value, std::chars_format::fixed, decimals).ptr;
    return (withSign && ! std::signbit (value) ? "+" : "") + std::string (text, end);
}

std::string signedDecibels (std::optional<double> decibels)
{
    return decibels ? fixed (*decibels, 1, true) : "n/a";
}

// JSON has no infinity or NaN, so silence is written as null, as is a missing value.
std::string jsonNumber (std::optional<double> value)
{
    return value && std::isfinite (*value) ? fixed (*value, 2, false) : "null";
}

/** Output minus input; nothing when either is silent, as no number of dB says how much louder than silence. */
std::optional<double> difference (double input, double output)
{
    // Subtracting -infinity from itself would give NaN. The empty result shows as "n/a" in the
    // report and as null in the JSON.
    if (std::isfinite (input) && std::isfinite (output))
        return output - input;
    return std::nullopt;
}

struct Column
{
    std::string heading;
    bool alignRight;
};

using Cells = std::vector<std::string>;

/** Lines of cells under the headings. A row with fewer cells than there are columns lets its last cell run
    on unaligned, and that cell does not widen its column. */
std::string layOut (const std::vector<Column>& columns, const std::vector<Cells>& rows)
{
    std::vector<std::size_t> widths;
    for (const auto& column : columns)
        widths.push_back (column.heading.size());
    // A short row's last cell runs on past its column and does not widen it.
    for (const auto& row : rows)
        for (std::size_t i = 0; i < std::min (row.size(), columns.size()); ++i)
            if (row.size() == columns.size() || i + 1 < row.size())
                widths[i] = std::max (widths[i], row[i].size());

    // Expects no more cells than there are columns, since each cell looks up its column's width
    // and alignment.
    const auto line = [&] (const Cells& cells)
    {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const bool runsOn = i + 1 == cells.size() && cells.size() < columns.size();
            // A cell that runs on may be longer than its column, and the unsigned subtraction
            // would then wrap to a huge padding.
            const std::string padding (runsOn ? 0 : widths[i] - cells[i].size(), ' ');
            text += (i == 0 ? "" : "   ") + (columns[i].alignRight ? padding + cells[i] : cells[i] + padding);
        }
        // A left-aligned last column leaves no spaces behind.
        return text.erase (text.find_last_not_of (' ') + 1) + "\n";
    };

    Cells headings;
    for (const auto& column : columns)
        headings.push_back (column.heading);

    auto text = line (headings);
    for (const auto& row : rows)
        text += line (row);
    return text;
}

/** A JSON object with one member per figure, valued by `valueOf (figure)`. */
template <typename ValueOf>
std::string jsonObject (ValueOf valueOf)
{
    std::string text = "{";
    // The first entry is recognised by its address, which equals the array's, and gets no comma.
    // This relies on the loop taking references, not copies.
    for (const auto& figure : reportedFigures)
        text += std::string (&figure == reportedFigures ? "" : ",") + "\n    \"" + figure.jsonKey
                + "\": " + jsonNumber (valueOf (figure));
    return text + "\n  }";
}

// Chosen over the template when given LoudnessFigures, because a plain function wins an equal
// match; lambdas go to the template.
std::string jsonObject (const LoudnessFigures& figures)
{
    return jsonObject ([&] (const Figure& figure) { return figures.*figure.value; });
}
} // namespace

// Anything not finite reads as "-inf", the value silence has.
std::string formatLevel (double value)
{
    return std::isfinite (value) ? fixed (value, 1, false) : "-inf";
}

std::string formatReport (const LoudnessFigures& input, const std::optional<LoudnessFigures>& output)
{
    // The first two columns hold the label and the unit and need no heading. With an output, -23.0
    // in and -14.0 out show a change of "+9.0".
    std::vector<Column> columns { { "", false }, { "", false }, { "input", true } };
    if (output)
    {
        columns.push_back ({ "output", true });
        columns.push_back ({ "change", true });
    }

    std::vector<Cells> rows;
    for (const auto& figure : reportedFigures)
    {
        Cells row { figure.label, figure.unit, formatLevel (input.*figure.value) };
        if (output)
        {
            row.push_back (formatLevel ((*output).*figure.value));
            row.push_back (signedDecibels (difference (input.*figure.value, (*output).*figure.value)));
        }
        rows.push_back (row);
    }
    return layOut (columns, rows);
}

std::string reportJson (const LoudnessFigures& input, const std::optional<LoudnessFigures>& output)
{
    // All three keys are present even without an output; "output" and "change" are then null.
    return "{\n  \"input\": " + jsonObject (input)
           + ",\n  \"output\": " + (output ? jsonObject (*output) : "null")
           + ",\n  \"change\": "
           + (output ? jsonObject ([&] (const Figure& figure)
                                   { return difference (input.*figure.value, (*output).*figure.value); })
                     : "null")
           + "\n}\n";
}

std::string formatAlbumSummary (const std::vector<AlbumRow>& rows)
{
    // The gain and note columns appear only if at least one row has something for them. In the
    // other rows a missing gain reads "n/a" and a missing note stays blank.
    const bool anyGain = std::any_of (rows.begin(), rows.end(),
                                      [] (const AlbumRow& row) { return row.gainToTargetDb.has_value(); });

    std::vector<Column> columns {
        { "file", false }, { "integrated LUFS", true }, { "range LU", true }, { "true peak dBTP", true }
    };
    if (anyGain)
        columns.push_back ({ "gain to target dB", true });
    const bool anyNote = std::any_of (rows.begin(), rows.end(), [] (const AlbumRow& row) { return ! row.note.empty(); });
    if (anyNote)
        columns.push_back ({ "note", false });

    std::vector<Cells> lines;
    for (const auto& row : rows)
    {
        // Figures of the output take precedence; the input's stand in when there is no output.
        const auto& figures = row.output ? row.output : row.input;
        if (! row.failure.empty() || ! figures)
        {
            // Two cells are fewer than the table's four or more columns, so layOut lets the
            // message run on without widening a column. A row with neither figures nor a failure
            // shows just its name.
            lines.push_back ({ row.name, row.failure });
            continue;
        }

        Cells cells { row.name, formatLevel (figures->integratedLufs), formatLevel (figures->loudnessRangeLu),
                      formatLevel (figures->truePeakDbtp) };
        // The cells must be added under the same conditions and in the same order as the columns
        // above, or they would land under the wrong headings.
        if (anyGain)
            cells.push_back (signedDecibels (row.gainToTargetDb));
        if (anyNote)
            cells.push_back (row.note);
        lines.push_back (cells);
    }
    return layOut (columns, lines);
}
} // namespace halvek::host

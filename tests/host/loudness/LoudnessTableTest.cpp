// The loudness report as an engineer reads it on a terminal and as a script reads it from JSON.

#include "loudness/LoudnessMeter.h"
#include "loudness/LoudnessTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace halvek::host;

// Two decimals let the tests see the rounding: -14.16 shows as -14.2 in the table, while -1.04 and
// -0.96 both show as -1.0.
const LoudnessFigures before { -23.04, 6.1, -18.2, -20.3, -3.2, -2.9 };
const LoudnessFigures after { -14.16, 4.5, -9.0, -11.2, -1.04, -0.96 };

// A newline at the end of the text adds no empty last line, so the size of the result is the
// number of rows with the heading.
std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in (text);
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}

// Splits at runs of whitespace, so comparisons of words say nothing about column widths; those are
// checked through wordEnds.
std::vector<std::string> wordsOf (const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in (text);
    for (std::string word; in >> word;)
        words.push_back (word);
    return words;
}

/** The words after `label` on the line that starts with it. */
std::vector<std::string> rowAfter (const std::string& table, const std::string& label)
{
    // Searching backwards from position 0 can match only at the start of the line. The added space
    // keeps a label from matching a longer word that begins the same way.
    for (const auto& line : linesOf (table))
        if (line.rfind (label + " ", 0) == 0)
            return wordsOf (line.substr (label.size()));
    ADD_FAILURE() << "no row \"" << label << "\" in\n" << table;
    return {};
}

/** Where each word of the line ends: right-aligned columns end in the same places on every line. */
std::vector<std::size_t> wordEnds (const std::string& line)
{
    // A word ends at a character followed by a space or by the end of the line, and the place kept
    // is one past it: "ab  c" gives 2 and 5.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' '))
            ends.push_back (i + 1);
    return ends;
}

// The count is capped at the size, so a row with too few words gives back all it has and fails the
// comparison instead of reaching before the beginning.
std::vector<std::size_t> lastOf (const std::vector<std::size_t>& values, std::size_t count)
{
    return { values.end() - static_cast<std::ptrdiff_t> (std::min (count, values.size())), values.end() };
}

// The search resumes one character after the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t occurrences (const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + 1))
        ++count;
    return count;
}

// Holds the text as printed, sign included, so rounding and the plus sign are tested along with
// the figure.
struct ExpectedRow
{
    const char* label;
    const char* unit;
    const char* input;
    const char* output;
    const char* change;
};

// The change is worked out before rounding: 8.88 shows as +8.9 between -23.0 and -14.2.
const ExpectedRow expectedRows[] = {
    { "integrated", "LUFS", "-23.0", "-14.2", "+8.9" },
    { "loudness range", "LU", "6.1", "4.5", "-1.6" },
    { "max momentary", "LUFS", "-18.2", "-9.0", "+9.2" },
    { "max short-term", "LUFS", "-20.3", "-11.2", "+9.1" },
    { "sample peak", "dBFS", "-3.2", "-1.0", "+2.2" },
    { "true peak", "dBTP", "-2.9", "-1.0", "+1.9" },
};

// The closing quote and colon are added where these are searched for, so only keys are counted.
const char* const jsonKeys[] = { "integrated_lufs",    "loudness_range_lu", "max_momentary_lufs",
                                 "max_shortterm_lufs", "sample_peak_dbfs",  "true_peak_dbtp" };

TEST (LoudnessReport, ShowsEachFigureWithItsUnitAndSignedChange)
{
    const auto table = formatReport (before, after);

    EXPECT_EQ (wordsOf (linesOf (table).front()), (std::vector<std::string> { "input", "output", "change" }));
    // Comparing the whole row also shows that nothing follows the change.
    for (const auto& row : expectedRows)
        EXPECT_EQ (rowAfter (table, row.label),
                   (std::vector<std::string> { row.unit, row.input, row.output, row.change }));
}

TEST (LoudnessReport, ShowsWhatRoundsToNothingAsZeroWithoutAMinus)
{
    auto nearlyTheSame = before;
    // -23.04 less 0.03 is -23.07, which rounds to -23.1 beside an input of -23.0. The change is
    // still taken from the unrounded figures, and -0.03 has to show as +0.0.
    nearlyTheSame.integratedLufs -= 0.03;
    nearlyTheSame.samplePeakDbfs = -0.04;

    const auto table = formatReport (before, nearlyTheSame);
    EXPECT_EQ (rowAfter (table, "integrated"), (std::vector<std::string> { "LUFS", "-23.0", "-23.1", "+0.0" }));
    // Index 2 is the output, after the unit and the input; -0.04 must lose its minus as it rounds
    // to zero.
    EXPECT_EQ (rowAfter (table, "sample peak")[2], "0.0");
}

TEST (LoudnessReport, ShowsTheInputAloneWhenThereIsNoOutput)
{
    const auto table = formatReport (before, std::nullopt);

    EXPECT_EQ (wordsOf (linesOf (table).front()), (std::vector<std::string> { "input" }));
    // The row must end after the input: no placeholder stands in for the absent output or change.
    for (const auto& row : expectedRows)
        EXPECT_EQ (rowAfter (table, row.label), (std::vector<std::string> { row.unit, row.input }));
}

TEST (LoudnessReport, LinesUpItsColumns)
{
    for (const auto& output : { std::optional<LoudnessFigures> (after), std::optional<LoudnessFigures>() })
    {
        const auto lines = linesOf (formatReport (before, output));
        const auto headings = wordsOf (lines.front()).size();
        // The heading and one line per figure. The lookup of a label by line number below relies
        // on this count, so a mismatch stops the test.
        ASSERT_EQ (lines.size(), std::size (expectedRows) + 1);

        const auto unitColumn = [&] (std::size_t line)
        { return lines[line].find_first_not_of (' ', std::strlen (expectedRows[line - 1].label)); };

        for (std::size_t i = 1; i < lines.size(); ++i)
        {
            SCOPED_TRACE (lines[i]);
            EXPECT_EQ (lines[i].size(), lines.front().size());
            EXPECT_EQ (unitColumn (i), unitColumn (1));
            // A full row has five or more words but only three headings, so just its last three
            // word ends are compared; without an output it is the last one.
            EXPECT_EQ (lastOf (wordEnds (lines[i]), headings), wordEnds (lines.front()));
        }
    }
}

// One second of stereo silence goes through the real meter, so the report is tested with the
// values the meter gives and not with infinities written by hand.
LoudnessFigures measuredSilence()
{
    const std::vector<float> silence (48000, 0.0f);
    const float* channels[] = { silence.data(), silence.data() };
    LoudnessMeter meter (2, 48000.0);
    meter.addFrames (channels, silence.size());
    return meter.figures();
}

TEST (LoudnessReport, ShowsSilenceAsMinusInfinityWithNoChangeFromIt)
{
    const auto table = formatReport (measuredSilence(), after);

    // A change from -inf would be infinite, so it reads n/a. The loudness range of silence is a
    // finite 0.0, which is why its row still has a change.
    EXPECT_EQ (rowAfter (table, "integrated"), (std::vector<std::string> { "LUFS", "-inf", "-14.2", "n/a" }));
    EXPECT_EQ (rowAfter (table, "loudness range"), (std::vector<std::string> { "LU", "0.0", "4.5", "+4.5" }));
    EXPECT_EQ (rowAfter (table, "true peak"), (std::vector<std::string> { "dBTP", "-inf", "-1.0", "n/a" }));
}

TEST (LoudnessJson, GivesEveryFigureOfInputOutputAndChange)
{
    const auto json = reportJson (before, after);

    // Once each for input, output and change.
    for (const auto* key : jsonKeys)
        EXPECT_EQ (occurrences (json, std::string ("\"") + key + "\": "), 3u) << key;
    EXPECT_NE (json.find ("\"input\": {\n    \"integrated_lufs\": -23.04,"), std::string::npos) << json;
    EXPECT_NE (json.find ("\"output\": {\n    \"integrated_lufs\": -14.16,"), std::string::npos) << json;
    // -14.16 less -23.04 is 8.88: JSON keeps two decimals where the table shows +8.9.
    EXPECT_NE (json.find ("\"change\": {\n    \"integrated_lufs\": 8.88,"), std::string::npos) << json;
    EXPECT_NE (json.find ("\"loudness_range_lu\": -1.60"), std::string::npos) << json;
    EXPECT_EQ (occurrences (json, "{"), occurrences (json, "}"));
}

TEST (LoudnessJson, WritesNullForSilenceAndForAMissingOutput)
{
    // Silence on both sides makes the change -inf minus -inf, which is NaN; the second pass has no
    // output at all.
    for (const auto& output : { std::optional<LoudnessFigures> (measuredSilence()), std::optional<LoudnessFigures>() })
    {
        const auto json = reportJson (measuredSilence(), output);
        SCOPED_TRACE (json);

        EXPECT_NE (json.find ("\"integrated_lufs\": null"), std::string::npos);
        EXPECT_NE (json.find ("\"loudness_range_lu\": 0.00"), std::string::npos);
        // JSON has no way to write infinity or NaN as a number, so neither word may appear in the
        // text.
        EXPECT_EQ (json.find ("inf"), std::string::npos);
        EXPECT_EQ (json.find ("nan"), std::string::npos);
        // The whole object is null only without an output. A silent output still gets its object,
        // with null for the figures that are infinite.
        EXPECT_EQ (json.find ("\"output\": null") != std::string::npos, ! output);
        EXPECT_EQ (json.find ("\"change\": null") != std::string::npos, ! output);
    }
}

TEST (AlbumSummary, GivesEachFileItsOutputFiguresOrItsReason)
{
    // The first and third rows swap the two sets of figures, so the values expected below show
    // that a row takes its output and not its input.
    const auto summary = formatAlbumSummary ({
        { "01 opening.wav", before, after, "", 0.8, "" },
        { "02 broken.wav", std::nullopt, std::nullopt, "not a WAV or AIFF file this tool can read", std::nullopt, "" },
        { "03 a much longer title.wav", after, before, "", -1.2, "" },
    });
    const auto lines = linesOf (summary);
    // The heading and three files; the lines are indexed below, so a wrong count must stop here.
    ASSERT_EQ (lines.size(), 4u) << summary;

    EXPECT_EQ (wordsOf (lines[0]), wordsOf ("file integrated LUFS range LU true peak dBTP gain to target dB"));
    EXPECT_EQ (rowAfter (summary, "01 opening.wav"), (std::vector<std::string> { "-14.2", "4.5", "-1.0", "+0.8" }));
    EXPECT_EQ (rowAfter (summary, "02 broken.wav"), wordsOf ("not a WAV or AIFF file this tool can read"));
    EXPECT_EQ (rowAfter (summary, "03 a much longer title.wav"),
               (std::vector<std::string> { "-23.0", "6.1", "-2.9", "-1.2" }));

    // The reason starts under the first figure's heading, and does not widen the table.
    EXPECT_EQ (lines[2].find ("not a WAV"), lines[0].find ("integrated"));
    EXPECT_EQ (lines[1].size(), lines[0].size());
    EXPECT_EQ (lines[3].size(), lines[0].size());
    // Equal line lengths alone could hide trailing spaces, so the last word must end under the end
    // of the heading too.
    EXPECT_EQ (wordEnds (lines[1]).back(), wordEnds (lines[0]).back());
}

TEST (AlbumSummary, ShowsTheInputWhenItWasOnlyMeasuredAndNoGainColumnWithoutATarget)
{
    const auto summary = formatAlbumSummary ({ { "measured.wav", before, std::nullopt, "", std::nullopt, "" } });

    // With no gain given for the only file, the gain column is left out of the heading as well as
    // the row.
    EXPECT_EQ (wordsOf (linesOf (summary).front()), wordsOf ("file integrated LUFS range LU true peak dBTP"));
    EXPECT_EQ (rowAfter (summary, "measured.wav"), (std::vector<std::string> { "-23.0", "6.1", "-2.9" }));
}

TEST (AlbumSummary, GivesReasonsWhenNoFileHasFigures)
{
    // The name is much wider than "file", so the first column has to widen for it even though no
    // row has figures.
    const auto summary = formatAlbumSummary ({ { "a name longer than its heading.wav", {}, {}, "cannot read: empty", {}, "" } });

    EXPECT_EQ (rowAfter (summary, "a name longer than its heading.wav"), wordsOf ("cannot read: empty"));
    EXPECT_EQ (linesOf (summary)[1].find ("cannot"), linesOf (summary)[0].find ("integrated"));
}

TEST (AlbumSummary, EndsARowWithWhatWasNotDoneToItsFile)
{
    const auto summary = formatAlbumSummary ({
        { "loud.wav", before, after, "", 20.0, "not normalised: it would peak at +17.0 dBTP" },
        { "quiet.wav", before, after, "", 0.8, "" },
    });

    // One file with a note is enough to bring in the column.
    EXPECT_EQ (wordsOf (linesOf (summary).front()).back(), "note");
    EXPECT_EQ (rowAfter (summary, "loud.wav"), wordsOf ("-14.2 4.5 -1.0 +20.0 not normalised: it would peak at +17.0 dBTP"));
    // A file without a note ends at its gain, with no placeholder after it.
    EXPECT_EQ (rowAfter (summary, "quiet.wav"), (std::vector<std::string> { "-14.2", "4.5", "-1.0", "+0.8" }));
}
} // namespace

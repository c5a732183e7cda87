/*
 * Draws two progress lines on standard error and rewrites them in place with terminal escape
 * sequences. startFile, fileProgress and finishFile update the current file's state and pass on to
 * draw, which works out the whole run's share from it. `drawn` tells whether both lines are on
 * screen with the cursor on the lower one, and the escapes that move back up depend on it. Without
 * a terminal, only finishFile prints.
 */
#include "host/RunProgress.h"

#include <cstdio>

#if JUCE_WINDOWS
 #include <io.h>
#else
 #include <unistd.h>
#endif

namespace halvek::host
{
namespace
{
    bool standardErrorIsTerminal()
    {
       #if JUCE_WINDOWS
        return _isatty (_fileno (stderr)) != 0;
       #else
        return isatty (fileno (stderr)) != 0;
       #endif
    }

    juce::String bar (double fraction)
    {
        constexpr int width = 30;
        const auto filled = juce::jlimit (0, width, juce::roundToInt (fraction * width));
        return "[" + juce::String::repeatedString ("#", filled) + juce::String::repeatedString ("-", width - filled) + "] "
               + juce::String (juce::roundToInt (fraction * 100.0)).paddedLeft (' ', 3) + "%";
    }

    juce::String minutesAndSeconds (double seconds)
    {
        const auto whole = juce::roundToInt (seconds);
        return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
    }

    double nowMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }
} // namespace

RunProgress::RunProgress (int files) : fileCount (juce::jmax (1, files)), onTerminal (standardErrorIsTerminal()), startedMs (nowMs())
{
}

RunProgress::~RunProgress()
{
    // The cursor rests at the end of the lower bar; the newline lets later output start on a line
    // of its own.
    if (onTerminal && drawn)
        std::fputs ("\n", stderr);
}

void RunProgress::startFile (int index, const juce::String& name)
{
    fileIndex = index;
    fileName = name;
    fileFraction = 0.0;
    draw (true);
}

void RunProgress::fileProgress (double fraction)
{
    fileFraction = juce::jlimit (0.0, 1.0, fraction);
    draw (false);
}

void RunProgress::finishFile (const juce::String& outcome)
{
    if (onTerminal)
    {
        // The finished file's line stays above the bars.
        std::fprintf (stderr, "%s\r\033[2K[%d/%d] %s: %s\n", drawn ? "\r\033[2K\033[1A" : "", fileIndex + 1, fileCount,
                      fileName.toRawUTF8(), outcome.toRawUTF8());
        // The outcome now stands where the bars were. Were this still true, draw would move up and
        // erase it.
        drawn = false;
        fileFraction = 1.0;
        draw (true);
    }
    else
    {
        std::fprintf (stderr, "[%d/%d] %s: %s\n", fileIndex + 1, fileCount, fileName.toRawUTF8(), outcome.toRawUTF8());
    }
    std::fflush (stderr);
}

void RunProgress::draw (bool force)
{
    // Unforced redraws come at most every 100 ms; a new or finished file shows at once.
    if (! onTerminal || (! force && nowMs() - lastDrawnMs < 100.0))
        return;
    lastDrawnMs = nowMs();

    // Earlier files count as whole: half-way through the third of four gives (2 + 0.5) / 4 =
    // 0.625.
    const auto whole = (fileIndex + fileFraction) / fileCount;
    const auto elapsed = (nowMs() - startedMs) / 1000.0;
    // Assumes the rest goes at the pace so far: a quarter done in 30 s leaves 30 * 0.75 / 0.25 =
    // 90 s, shown as 1:30. The threshold also keeps the divisor away from zero.
    const auto left = whole > 0.01 ? minutesAndSeconds (elapsed * (1.0 - whole) / whole) + " left" : juce::String ("");

    std::fprintf (stderr, "%s\r\033[2K  %-24s %s\n\033[2K  %-24s %s  %s", drawn ? "\r\033[2K\033[1A" : "",
                  fileName.substring (0, 24).toRawUTF8(), bar (fileFraction).toRawUTF8(),
                  ("album " + juce::String (juce::jmin (fileIndex + 1, fileCount)) + "/" + juce::String (fileCount)).toRawUTF8(),
                  bar (whole).toRawUTF8(), left.toRawUTF8());
    std::fflush (stderr);
    drawn = true;
}
} // namespace halvek::host

#pragma once

#include <juce_core/juce_core.h>

namespace halvek::host
{
/** Progress of a run over several files on standard error: on a terminal, a bar for the file and one for
    the whole run with the time left, redrawn in place; otherwise one plain line per finished file. */
class RunProgress
{
public:
    explicit RunProgress (int fileCount);
    ~RunProgress();

    void startFile (int index, const juce::String& name);
    void fileProgress (double fraction);
    void finishFile (const juce::String& outcome);

private:
    void draw (bool force);

    const int fileCount;
    const bool onTerminal;
    int fileIndex = 0;
    juce::String fileName;
    double fileFraction = 0.0;
    double startedMs = 0.0, lastDrawnMs = 0.0;
    bool drawn = false;
};
} // namespace halvek::host

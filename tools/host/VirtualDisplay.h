#pragma once

namespace halvek::host
{
/** A program that opens windows needs a display. On Linux without one, this runs the same program again
    inside a virtual display of its own (xvfb-run, as large as a 4K screen), and returns only when that fails;
    elsewhere, or with a display, it does nothing. */
void runInVirtualDisplayIfNeeded (int argc, char* argv[]);

/** True in the program that runInVirtualDisplayIfNeeded started inside a display of its own. */
bool runsInOwnVirtualDisplay();
} // namespace halvek::host

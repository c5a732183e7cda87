#pragma once

namespace halvek::bench
{
/** What the loudness report adds to a render: measuring the demo's input and output against rendering it
    through the Tamsel Master, in the same run. */
int reportLoudnessCost();
} // namespace halvek::bench

#pragma once

namespace halvek::bench
{
/** The first blocks after prepare against the steady state, per plug-in scenario: what a small host buffer must absorb. */
int reportFirstBlocks();
} // namespace halvek::bench

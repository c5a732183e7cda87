#pragma once

namespace halvek::bench
{
/** CPU time per second of audio at each host rate, one instance alone and sixteen side by side. */
int reportScaling();
} // namespace halvek::bench

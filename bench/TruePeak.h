#pragma once

#include <vector>

namespace halvek::bench
{
/** Largest magnitude of a signal between its samples, from a 4x windowed-sinc reconstruction. */
float truePeak (const std::vector<float>& samples);
} // namespace halvek::bench

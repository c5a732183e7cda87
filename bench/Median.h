#pragma once

#include <algorithm>
#include <vector>

namespace halvek::bench
{
// The middle of a set of timings (the upper of the two middles for an even count), 0 for none.
inline double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
} // namespace halvek::bench

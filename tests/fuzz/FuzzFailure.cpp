/*
 * Writes the broken invariant to stderr, then ends the process with abort().
 */
#include "FuzzFailure.h"

#include <cstdio>
#include <cstdlib>

namespace halvek::fuzz
{
void fail (const char* invariant)
{
    std::fprintf (stderr, "invariant broken: %s\n", invariant);
    std::abort();
}
} // namespace halvek::fuzz

#include "WideLanes.h"

namespace halvek
{
namespace
{
    bool cpuHasWideLanes() noexcept
    {
#if HALVEK_WIDE_LANES
        __builtin_cpu_init(); // may run before the runtime has set up its CPU model
        return __builtin_cpu_supports ("avx2");
#else
        return false;
#endif
    }

    // Decided when the module loads, never on the audio thread.
    const bool cpuCanRunWide = cpuHasWideLanes();
    bool wideLanesWanted = true;
} // namespace

bool wideLanesInUse() noexcept
{
    return cpuCanRunWide && wideLanesWanted;
}

void useWideLanes (bool shouldUse) noexcept
{
    wideLanesWanted = shouldUse;
}
} // namespace halvek

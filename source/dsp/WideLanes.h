#pragma once

// Loops without memory (the sections' shaping) run eight floats wide on CPUs with AVX2, chosen at run time.
// Not on Windows: GCC there cannot align the stack for 32-byte spills.
#if defined(__GNUC__) && defined(__x86_64__) && ! defined(_WIN32)
 #define HALVEK_WIDE_LANES 1
 #define HALVEK_WIDE_TARGET __attribute__ ((target ("avx2")))
#else
 #define HALVEK_WIDE_LANES 0
 #define HALVEK_WIDE_TARGET
#endif

namespace halvek
{
/** Whether loops run wide: on by default where the CPU can; switched off to compare both widths. */
bool wideLanesInUse() noexcept;
void useWideLanes (bool shouldUse) noexcept;

namespace detail
{
    template <typename Loop>
    HALVEK_WIDE_TARGET void runWide (Loop& loop) noexcept
    {
        loop();
    }
} // namespace detail

/**
    Runs a loop compiled for the widest lanes the CPU offers. Every lane does the scalar arithmetic
    (no fused multiply-add), so the samples are the same bits whichever width ran them.
*/
template <typename Loop>
void runVectorised (Loop&& loop) noexcept
{
#if HALVEK_WIDE_LANES
    if (wideLanesInUse())
    {
        detail::runWide (loop);
        return;
    }
#endif
    loop();
}
} // namespace halvek

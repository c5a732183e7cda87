// Counts every heap allocation the audio thread makes inside processBlock. Only the thread that processes counts:
// the framework's own threads may allocate at any moment, and what they do costs the audio thread nothing.

#include "RealtimeScenarios.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// The hooks set and clear this flag on the thread that runs them, so they have to be called on the
// same thread as the processing they enclose.
thread_local bool counting = false;
std::atomic<int> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting)
        allocations.fetch_add (1, std::memory_order_relaxed);

    // malloc may return null for zero bytes, which would look like a failure here, so an empty
    // request takes one byte.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (counting)
        allocations.fetch_add (1, std::memory_order_relaxed);

    const auto align = static_cast<std::size_t> (alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc (align, (size + align - 1) / align * align))
        return p;

    throw std::bad_alloc();
}
} // namespace

// These replace the global operators for the whole program. Both allocators draw on the malloc
// family, so each delete can use free; changing one side alone would break the pairing. Direct
// calls to malloc are not counted.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

TEST (AudioThread, ProcessBlockNeverAllocates)
{
    // The count is cleared before counting starts, so earlier allocations are left out.
    halvek::test::runRealtimeScenarios ([] { allocations = 0; counting = true; },
                                        [] {
                                            // Counting stops before the assertion, because
                                            // GoogleTest may allocate while it reports a failure.
                                            counting = false;
                                            ASSERT_EQ (allocations.load(), 0);
                                        });
}

TEST (AudioThread, ClapProcessNeverAllocates)
{
    halvek::test::runClapRealtimeScenarios ([] { allocations = 0; counting = true; },
                                            [] {
                                                counting = false;
                                                ASSERT_EQ (allocations.load(), 0);
                                            });
}

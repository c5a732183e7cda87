#pragma once

#include <cstddef>
#include <cstdint>

// libFuzzer's entry points, declared once for every target.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace halvek::fuzz
{
/** Stops the run the way a sanitizer finding does, so libFuzzer keeps the input. */
[[noreturn]] void fail (const char* invariant);
} // namespace halvek::fuzz

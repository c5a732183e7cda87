#pragma once

#include <array>

namespace halvek::fuzz
{
/** Every variant of the family: the full finisher and the five single sections. */
inline constexpr std::array<int, 6> variants { -1, 0, 1, 2, 3, 4 };
} // namespace halvek::fuzz

#pragma once

#include <cstdint>

namespace halvek::packed
{
// Premultiplied 32-bit pixels worked on in pairs of channels (red/blue and alpha/green) in one
// word each: with weights of at most 256 every channel keeps within its own 16 bits.
inline constexpr std::uint32_t pairs = 0x00ff00ffu;

// A pixel at `level` of 256.
inline std::uint32_t scaled (std::uint32_t pixel, std::uint32_t level) noexcept
{
    return ((((pixel & pairs) * level) >> 8) & pairs) | ((((pixel >> 8) & pairs) * level) & ~pairs);
}

// `top` laid over `bottom`.
inline std::uint32_t over (std::uint32_t top, std::uint32_t bottom) noexcept
{
    return top + scaled (bottom, 256u - (top >> 24));
}

// Four neighbours mixed at a position `fx`, `fy` (of 256) between them.
inline std::uint32_t bilinear (const std::uint32_t* row0, const std::uint32_t* row1, int fx, int fy) noexcept
{
    const auto w11 = (std::uint32_t) ((fx * fy) >> 8);
    const auto w01 = (std::uint32_t) fx - w11;
    const auto w10 = (std::uint32_t) fy - w11;
    const auto w00 = 256u - (std::uint32_t) fx - w10;

    const auto rb = (row0[0] & pairs) * w00 + (row0[1] & pairs) * w01 + (row1[0] & pairs) * w10 + (row1[1] & pairs) * w11;
    const auto ag = ((row0[0] >> 8) & pairs) * w00 + ((row0[1] >> 8) & pairs) * w01 + ((row1[0] >> 8) & pairs) * w10
                    + ((row1[1] >> 8) & pairs) * w11;
    return ((rb >> 8) & pairs) | (ag & ~pairs);
}
} // namespace halvek::packed

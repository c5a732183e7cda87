/*
 * Turns integer lattice points and a seed into repeatable pseudo-random numbers, and builds smooth
 * noise, layered noise and cell distances from them. Everything rests on one hash and no state
 * changes after construction, so results do not depend on the order of calls.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
namespace
{
    // The slope is zero at both t = 0 and t = 1, so neighbouring lattice cells join without a
    // visible crease.
    float fade (float t)
    {
        return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }

    float mix (float a, float b, float t)
    {
        return a + (b - a) * t;
    }

    // A plain cast would round towards zero: -0.3 must land in cell -1, not 0, or the fraction
    // would turn negative.
    int floorInt (float v)
    {
        return (int) std::floor (v);
    }
} // namespace

Noise::Noise (std::uint32_t s) : seed (s * 0x9e3779b9u + 0x7f4a7c15u) {}

std::uint32_t Noise::hash (int x, int y, int z) const
{
    auto h = seed;
    h ^= (std::uint32_t) x * 0x8da6b343u;
    h ^= (std::uint32_t) y * 0xd8163841u;
    h ^= (std::uint32_t) z * 0xcb1ab31fu;
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h = (h ^ (h >> 12)) * 0x297a2d39u;
    return h ^ (h >> 15);
}

float Noise::unit (int x, int y, int z, std::uint32_t salt) const
{
    // The product is taken before the shift, which leaves its top 24 bits. A float holds these
    // exactly, so the result reaches 0 but stays below 1.
    return (float) ((hash (x, y, z) ^ salt) * 0x9e3779b1u >> 8) / 16777216.0f;
}

float Noise::white (int x, int y, int z) const
{
    return unit (x, y, z, 0u) * 2.0f - 1.0f;
}

float Noise::value (float x, float y, float z) const
{
    const auto ix = floorInt (x), iy = floorInt (y), iz = floorInt (z);
    const auto fx = fade (x - (float) ix), fy = fade (y - (float) iy), fz = fade (z - (float) iz);

    const auto plane = [&] (int zz) {
        return mix (mix (white (ix, iy, zz), white (ix + 1, iy, zz), fx),
                    mix (white (ix, iy + 1, zz), white (ix + 1, iy + 1, zz), fx), fy);
    };
    return mix (plane (iz), plane (iz + 1), fz);
}

float Noise::fractal (float x, float y, float z, int octaves, float gain) const
{
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        // The shift in z keeps octaves from reading the same lattice slice.
        sum += amplitude * value (x, y, z + 17.3f * (float) i);
        norm += amplitude;
        amplitude *= gain;
        x = x * 2.03f + 5.1f;
        y = y * 2.03f - 3.7f;
        z = z * 2.03f;
    }
    // Dividing by the summed amplitudes keeps the range of a single octave; three at gain 0.5 sum
    // to 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

Noise::Cells Noise::cells (float x, float y, float z) const
{
    const auto ix = floorInt (x), iy = floorInt (y), iz = floorInt (z);
    float best = 1.0e9f, next = 1.0e9f;

    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const auto cx = ix + dx, cy = iy + dy, cz = iz + dz;
                const auto px = (float) cx + unit (cx, cy, cz, 0x68bc21ebu) - x;
                const auto py = (float) cy + unit (cx, cy, cz, 0x02e5be93u) - y;
                const auto pz = (float) cz + unit (cx, cy, cz, 0x967a889bu) - z;
                const auto d = std::sqrt (px * px + py * py + pz * pz);
                if (d < best)
                {
                    // The former closest point becomes the runner-up, so best never exceeds next.
                    next = best;
                    best = d;
                }
                else
                {
                    next = std::min (next, d);
                }
            }

    return { best, next };
}
} // namespace halvek::art

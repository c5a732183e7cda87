#pragma once

#include <cstdint>

namespace halvek::art
{
// Deterministic lattice noise: every picture seeds its own generator, so the same build
// always writes the same bytes.
class Noise
{
public:
    explicit Noise (std::uint32_t seed);

    float white (int x, int y, int z = 0) const; // -1..1, one value per integer point
    float value (float x, float y, float z = 0.0f) const; // smooth, about -1..1
    float fractal (float x, float y, float z, int octaves, float gain = 0.5f) const;

    struct Cells
    {
        float nearest, second; // distances to the two closest feature points, in cell units
    };
    Cells cells (float x, float y, float z = 0.0f) const;

private:
    std::uint32_t hash (int x, int y, int z) const;
    float unit (int x, int y, int z, std::uint32_t salt) const;

    std::uint32_t seed;
};
} // namespace halvek::art

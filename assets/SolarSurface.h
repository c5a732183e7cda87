#pragma once

#include "Noise.h"

#include <vector>

namespace halvek::art
{
// Brightness of the photosphere at a point of the disc: convection granules (bright cells
// with dark lanes), faculae and plage, darkened towards the limb. (dx, dy) in disc radii;
// `turn` is how far the sun has rotated (radians of longitude), `time` how far it has boiled.
float photosphere (const Noise& noise, float dx, float dy, float time, float turn = 0.0f);

// Limb darkening of a point whose surface faces the viewer by cosine mu.
float limbDarkening (float mu);

// A solar telescope's film of the turning sun through one filter. Small structures (granules,
// the chromospheric network) live in three generations that each drift with the rotation and
// are born and die at their own moments, so a loop of any length closes without a seam or a
// moment where two pictures are mixed; active regions and filaments change too slowly to move.
class SolarFilmSurface
{
public:
    enum class Filter
    {
        hydrogenAlpha, // chromosphere: network, plage and filaments over faint granulation
        continuum // white light: granulation, faculae near the limb, strong limb darkening
    };

    SolarFilmSurface (int frameSize, float discRadius, Filter filter);

    // Brightness of every pixel of a frame, row by row (about 1 at the disc's centre, 0 outside),
    // at `phase` of the loop (0..1, periodic). `exposure` picks the frame's film grain.
    std::vector<float> expose (float phase, int exposure) const;

    struct Seed
    {
        float x, y, z; // lattice units
        float born, life; // the generation's age (0..1) at birth, and how long it lives
        float size, bright;
    };

    // One jittered point per lattice cell and generation, over the cube around the unit sphere.
    struct SeedLattice
    {
        SeedLattice (float cell, std::uint32_t salt, float shortest, float longest);
        const Seed& at (int generation, int x, int y, int z) const;

        float cell;
        int half, side;
        std::vector<Seed> seeds;
    };

private:
    struct Pixel
    {
        float dx, dy, mu; // the surface point facing the viewer
        struct
        {
            float x, y, z;
        } bend; // a small warp of the granule pattern
        float activity, filament; // slow structures that do not travel within the loop
    };

    int size;
    float radius;
    Filter filter;
    Noise noise;
    SeedLattice granules, network;
    std::vector<Pixel> pixels;
};
} // namespace halvek::art

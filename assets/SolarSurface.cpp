/*
 * Computes the brightness of the sun's disc, either point by point from layered noise or as whole
 * film frames through one filter. For film, the constructor scatters short-lived seeds through two
 * cubic lattices and stores per pixel what stays put during the loop: position, warp, active
 * regions and filaments. expose then ages and turns three seed generations for a phase, works out
 * the network on a coarse grid, finds the nearest living granule seeds for the disc pixels and
 * mixes it all into light before softening and grain. It keeps no state between calls, so frames
 * can be made in any order.
 */
#include "ArtMath.h"
#include "SolarSurface.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
float limbDarkening (float mu)
{
    // Falls from 1 at the centre to 0.24 at the rim, where mu is 0; mu = 0.5 gives 1 - 0.28 - 0.05
    // = 0.67.
    return 1.0f - 0.56f * (1.0f - mu) - 0.2f * (1.0f - mu) * (1.0f - mu);
}

float photosphere (const Noise& noise, float dx, float dy, float time, float turn)
{
    const auto rr = dx * dx + dy * dy;
    const auto mu = std::sqrt (std::max (0.0f, 1.0f - rr));
    const auto lon = std::atan2 (dx, std::max (mu, 1.0e-4f)) + turn;
    const auto lat = std::asin (std::clamp (dy, -1.0f, 1.0f));

    const auto cells = noise.cells (lon * 21.0f, lat * 21.0f, time);
    // The gap between the two nearest distances closes at a cell border and so marks the lanes: a
    // gap of 0.1 gives 0.26, and from about 0.385 on the cell is fully bright.
    const auto lanes = std::clamp ((cells.second - cells.nearest) * 2.6f, 0.0f, 1.0f);
    const auto granule = 0.72f + 0.28f * std::sqrt (lanes) - 0.1f * cells.nearest;
    const auto faculae = std::max (0.0f, noise.fractal (lon * 3.0f, lat * 3.0f, time * 0.05f, 3)) * (1.0f - mu) * 0.5f;
    const auto plage = 0.1f * std::max (0.0f, noise.fractal (lon * 1.6f, lat * 2.2f, 40.0f, 4) - 0.1f);
    const auto fine = 0.04f * noise.value (lon * 70.0f, lat * 70.0f, time * 2.0f);

    return (granule + faculae + plage + fine) * limbDarkening (mu);
}

namespace
{
    constexpr int generations = 3;
    constexpr float pi = 3.14159265f;
    constexpr float loopTurn = 0.096f; // how far the sun turns in one loop, radians of longitude

    std::uint32_t scramble (std::uint32_t h)
    {
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        return h ^ (h >> 16);
    }

    float draw (std::uint32_t& state)
    {
        state = scramble (state + 0x9e3779b9u);
        // Only the top 24 bits are kept, which a float holds exactly, so the result starts at 0
        // and never reaches 1.
        return (float) (state >> 8) / 16777216.0f;
    }

    // The closest and second closest living seeds, by distance over their current size.
    struct Nearest
    {
        // Both hold squared distances, already divided by the squared seed size; 1.0e9 means that
        // no living seed has been found yet.
        float first = 1.0e9f, second = 1.0e9f;
        float bright = 0.0f, size = 1.0f;

        // Distance from inside the nearest cell to its border, in lattice units.
        float depth() const
        {
            // The roots undo the squaring and size brings the gap back to lattice units: squared
            // distances 0.25 and 1 with size 0.8 give (1 - 0.5) * 0.8 = 0.4.
            return first > 1.0e8f ? 0.0f : (std::sqrt (second) - std::sqrt (first)) * size;
        }
    };

    // Folds one generation into hit from the 27 cells around p. Callers pass the same hit for all
    // generations, so their cells compete for the same space instead of being blended.
    void visit (const SolarFilmSurface::SeedLattice& lattice, int generation, float age, Vec3 p, Nearest& hit)
    {
        const auto qx = p.x / lattice.cell, qy = p.y / lattice.cell, qz = p.z / lattice.cell;
        const auto ix = (int) std::floor (qx), iy = (int) std::floor (qy), iz = (int) std::floor (qz);

        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const auto& s = lattice.at (generation, ix + dx, iy + dy, iz + dz);
                    const auto u = (age - s.born) / s.life;
                    // Skipping both ends of a life also keeps the division by w * w away from
                    // zero. In between, u = 0.25 gives vigour 0.75 and u = 0.5 the full 1.
                    if (u <= 0.0f || u >= 1.0f)
                        continue;

                    // A seed grows from nothing and shrinks back, so its cell opens and closes smoothly.
                    const auto vigour = 4.0f * u * (1.0f - u);
                    const auto w = s.size * vigour;
                    const auto ex = s.x - qx, ey = s.y - qy, ez = s.z - qz;
                    // Dividing by size lets big seeds win ground: one 0.6 away with size 1.2
                    // scores 0.25 and beats one 0.4 away with size 0.6, which scores 0.44.
                    const auto d = (ex * ex + ey * ey + ez * ez) / (w * w);
                    if (d < hit.first)
                    {
                        hit.second = hit.first;
                        hit.first = d;
                        hit.bright = s.bright * (0.6f + 0.4f * vigour);
                        hit.size = w;
                    }
                    else if (d < hit.second)
                    {
                        hit.second = d;
                    }
                }
    }

    // Rotates about the vertical axis so that longitude lon becomes lon - turn. Sampling a fixed
    // lattice at the turned point makes its pattern drift towards larger longitudes as turn grows.
    Vec3 turned (Vec3 p, float c, float s)
    {
        return { p.x * c - p.z * s, p.y, p.z * c + p.x * s };
    }

    // The point on the unit sphere under a pixel, pulled just inside the rim for rim pixels.
    Vec3 surfacePoint (float dx, float dy)
    {
        const auto r = std::sqrt (dx * dx + dy * dy);
        // Limiting r to 0.995 leaves z at about 0.1 or more, so mu stays above zero even for the
        // pixels just outside the disc that expose accepts.
        if (r > 0.995f)
        {
            dx *= 0.995f / r;
            dy *= 0.995f / r;
        }
        return { dx, dy, std::sqrt (std::max (0.0f, 1.0f - dx * dx - dy * dy)) };
    }

    Vec3 onSphere (float lon, float lat)
    {
        return { std::sin (lon) * std::cos (lat), std::sin (lat), std::cos (lon) * std::cos (lat) };
    }
} // namespace

SolarFilmSurface::SeedLattice::SeedLattice (float cellSize, std::uint32_t salt, float shortest, float longest)
    : cell (cellSize), half ((int) std::ceil (1.0f / cellSize) + 2), side (2 * half)
{
    seeds.resize ((size_t) (generations * side * side * side));
    for (int g = 0; g < generations; ++g)
        for (int z = -half; z < half; ++z)
            for (int y = -half; y < half; ++y)
                for (int x = -half; x < half; ++x)
                {
                    // The state comes from the cell's own indices, so a seed does not depend on
                    // the fill order. Each draw below advances it; adding or moving one changes
                    // the values after it.
                    auto state = scramble (salt ^ scramble ((std::uint32_t) g * 0x27d4eb2fu ^ scramble ((std::uint32_t) x * 0x8da6b343u ^ scramble ((std::uint32_t) y * 0xd8163841u ^ (std::uint32_t) z * 0xcb1ab31fu))));
                    Seed s;
                    s.x = (float) x + draw (state);
                    s.y = (float) y + draw (state);
                    s.z = (float) z + draw (state);
                    // Birth is drawn from the room that life leaves: a life of 0.4 with a draw of
                    // 0.5 starts at 0.01 + 0.58 * 0.5 = 0.3 and ends at 0.7. longest must not
                    // exceed 0.98, or that room turns negative.
                    s.life = shortest + (longest - shortest) * draw (state);
                    // Every life ends inside its generation's span, before the generation jumps back.
                    s.born = 0.01f + (0.98f - s.life) * draw (state);
                    const auto big = draw (state);
                    s.size = 0.55f + 0.9f * big * big * big;
                    s.bright = 0.78f + 0.22f * draw (state);
                    // x runs fastest, then y, z and generation; at uses the same order and has to
                    // change with it.
                    seeds[(size_t) (((g * side + z + half) * side + y + half) * side + x + half)] = s;
                }
}

const SolarFilmSurface::Seed& SolarFilmSurface::SeedLattice::at (int generation, int x, int y, int z) const
{
    // Cells past the cube return a border seed instead of reading outside the vector. The
    // generation is not clamped and must be 0 to 2.
    x = std::clamp (x + half, 0, side - 1);
    y = std::clamp (y + half, 0, side - 1);
    z = std::clamp (z + half, 0, side - 1);
    return seeds[(size_t) (((generation * side + z) * side + y) * side + x)];
}

SolarFilmSurface::SolarFilmSurface (int frameSize, float discRadius, Filter f)
    : size (frameSize),
      radius (discRadius),
      filter (f),
      noise (0x50a2f11u),
      granules (0.034f, 0x6a7b1e5u, 0.22f, 0.42f),
      network (0.15f, 0x1e7c0d3u, 0.55f, 0.8f),
      pixels ((size_t) (frameSize * frameSize))
{
    // Active regions in the two royal belts, and the filaments of the chromosphere.
    struct Region
    {
        float lon, lat, reach;
    };
    constexpr Region regions[] = {
        { -0.95f, 0.33f, 0.2f }, { -0.55f, 0.27f, 0.13f }, { 0.42f, -0.3f, 0.22f }, { 1.08f, -0.22f, 0.18f },
        { 0.78f, 0.42f, 0.12f }, { -1.22f, -0.36f, 0.17f }, { 1.3f, 0.3f, 0.14f }, { -0.1f, -0.2f, 0.09f },
    };
    struct Filament
    {
        float lon, lat, angle, length, bend;
    };
    constexpr Filament filaments[] = {
        { -0.18f, 0.52f, 0.35f, 0.32f, 1.6f },
        { 0.55f, -0.08f, -0.5f, 0.2f, -2.2f },
        { -0.72f, -0.55f, 0.1f, 0.16f, 1.2f },
    };

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            auto& px = pixels[(size_t) (y * size + x)];
            px.dx = ((float) x + 0.5f - (float) size * 0.5f) / radius;
            px.dy = ((float) y + 0.5f - (float) size * 0.5f) / radius;
            const auto p = surfacePoint (px.dx, px.dy);
            px.mu = p.z;
            // Granule borders curve instead of running straight from corner to corner.
            const auto k = 1.0f / (granules.cell * 1.6f), reach = granules.cell * 0.45f;
            // The warp reads noise at a scale of 1.6 cells and is scaled to 0.45 of a cell; the
            // shifts 3.1, 7.7 and -5.3 keep the three components from moving alike.
            px.bend = { reach * noise.value (p.x * k, p.y * k, p.z * k + 3.1f), reach * noise.value (p.x * k + 7.7f, p.y * k, p.z * k), reach * noise.value (p.x * k, p.y * k - 5.3f, p.z * k) };

            float activity = 0.0f;
            for (const auto& r : regions)
            {
                const auto c = onSphere (r.lon, r.lat);
                const auto gap = Vec3 { p.x - c.x, p.y - c.y, p.z - c.z };
                // A Gaussian of the straight-line distance, 1 at the region's centre and about
                // 0.37 at reach.
                const auto near = std::exp (-dot (gap, gap) / (r.reach * r.reach));
                const auto patches = std::clamp (0.55f + 2.4f * noise.fractal (p.x * 13.0f, p.y * 13.0f, p.z * 13.0f + r.lon, 3), 0.0f, 1.0f);
                activity += near * patches;
            }
            px.activity = std::min (1.0f, activity);

            float dark = 0.0f;
            for (const auto& fl : filaments)
            {
                const auto c = onSphere (fl.lon, fl.lat);
                const auto east = Vec3 { std::cos (fl.lon), 0.0f, -std::sin (fl.lon) };
                const auto north = Vec3 { -std::sin (fl.lon) * std::sin (fl.lat), std::cos (fl.lat), -std::cos (fl.lon) * std::sin (fl.lat) };
                const auto gap = Vec3 { p.x - c.x, p.y - c.y, p.z - c.z };
                const auto e = dot (gap, east), n = dot (gap, north);
                const auto along = e * std::cos (fl.angle) + n * std::sin (fl.angle);
                const auto t = along / fl.length;
                // Subtracting bend * along * along makes the spine a parabola. In the first
                // filament, along = 0.16 means t = 0.5 and shifts the spine by 1.6 * 0.0256 =
                // 0.041.
                const auto across = -e * std::sin (fl.angle) + n * std::cos (fl.angle) - fl.bend * along * along
                                    - 0.018f * noise.fractal (t * 6.0f, fl.lat * 9.0f, 3.0f, 2);
                const auto width = 0.022f * (1.0f - 0.6f * t * t) + 0.006f;
                const auto body = 1.0f - smooth (0.75f, 1.0f, std::abs (t));
                const auto threads = 0.65f + 0.35f * noise.value (t * 22.0f, across * 160.0f, fl.lon * 7.0f);
                dark = std::max (dark, body * threads * std::exp (-(across * across) / (width * width)));
            }
            px.filament = dark * smooth (0.0f, 0.25f, px.mu);
        }
}

// phase sets the ages and turns, exposure only the grain, so two frames with one phase and
// different exposures show the same sun.
std::vector<float> SolarFilmSurface::expose (float phase, int exposure) const
{
    float age[generations], cosTurn[generations], sinTurn[generations], share[generations];
    for (int g = 0; g < generations; ++g)
    {
        // Phase 0 gives ages 0, 1/3 and 2/3, and phase 1 wraps to the same values, which closes
        // the loop. A generation's turn runs from -0.048 to 0.048 and jumps back while none of its
        // seeds is alive.
        age[g] = std::fmod (phase + (float) g / (float) generations, 1.0f);
        const auto turn = loopTurn * (age[g] - 0.5f);
        cosTurn[g] = std::cos (turn);
        sinTurn[g] = std::sin (turn);
        // sin^2 shares of three generations a third apart always add up to one.
        share[g] = 2.0f / 3.0f * std::pow (std::sin (pi * age[g]), 2.0f);
    }

    // The supergranular network and its slow modulation vary over many pixels: work them out on
    // a coarse grid and interpolate.
    constexpr int step = 3;
    // The spare nodes give the last pixels a right and lower neighbour: size 100 gives 35 nodes,
    // and x = 99 reads nodes 33 and 34.
    const auto coarse = size / step + 2;
    std::vector<float> lanes ((size_t) (coarse * coarse)), swell ((size_t) (coarse * coarse));
    for (int gy = 0; gy < coarse; ++gy)
        for (int gx = 0; gx < coarse; ++gx)
        {
            const auto dx = ((float) (gx * step) + 0.5f - (float) size * 0.5f) / radius;
            const auto dy = ((float) (gy * step) + 0.5f - (float) size * 0.5f) / radius;
            const auto p = surfacePoint (dx, dy);
            Nearest hit;
            float modulation = 0.0f;
            for (int g = 0; g < generations; ++g)
            {
                const auto q = turned (p, cosTurn[g], sinTurn[g]);
                visit (network, g, age[g], q, hit);
                // A generation's share is zero when its age wraps, so its noise can jump back
                // without a visible step; phase 0 gives shares 0, 0.5 and 0.5.
                modulation += share[g] * noise.fractal (q.x * 7.0f + 19.0f * (float) g, q.y * 7.0f, q.z * 7.0f, 2);
            }
            const auto depth = hit.depth();
            lanes[(size_t) (gy * coarse + gx)] = std::exp (-(depth * depth) / 0.02f);
            swell[(size_t) (gy * coarse + gx)] = modulation;
        }

    const auto sampleCoarse = [&] (const std::vector<float>& field, int x, int y) {
        const auto fx = ((float) x) / (float) step, fy = ((float) y) / (float) step;
        // Node n sits on pixel 3n, so x = 7 reads nodes 2 and 3 with weights 2/3 and 1/3.
        const auto ix = std::min ((int) fx, coarse - 2), iy = std::min ((int) fy, coarse - 2);
        const auto tx = fx - (float) ix, ty = fy - (float) iy;
        const auto at = [&] (int a, int b) { return field[(size_t) (b * coarse + a)]; };
        return (at (ix, iy) * (1.0f - tx) + at (ix + 1, iy) * tx) * (1.0f - ty)
               + (at (ix, iy + 1) * (1.0f - tx) + at (ix + 1, iy + 1) * tx) * ty;
    };

    const auto hydrogen = filter == Filter::hydrogenAlpha;
    std::vector<float> light ((size_t) (size * size), 0.0f);
    std::vector<bool> inside ((size_t) (size * size), false);

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const auto& px = pixels[(size_t) (y * size + x)];
            if (px.dx * px.dx + px.dy * px.dy > (1.0f + 1.0f / radius) * (1.0f + 1.0f / radius))
                continue;

            inside[(size_t) (y * size + x)] = true;
            const auto bare = surfacePoint (px.dx, px.dy);
            const auto p = Vec3 { bare.x + px.bend.x, bare.y + px.bend.y, bare.z + px.bend.z };
            Nearest hit;
            for (int g = 0; g < generations; ++g)
                visit (granules, g, age[g], turned (p, cosTurn[g], sinTurn[g]), hit);

            // Bright granule centres fall off softly into narrow dark lanes.
            const auto centred = hit.first > 1.0e8f ? 1.0f : std::sqrt (hit.first / hit.second);
            // At a border, centred = 1 and depth 0 leave 0.55 * 0.5 = 0.275 of the seed's
            // brightness; a deep centre keeps nearly all of it.
            const auto granule = hit.bright * (1.0f - 0.45f * centred * centred) * (0.5f + 0.5f * (1.0f - std::exp (-hit.depth() / 0.13f)));
            const auto lane = sampleCoarse (lanes, x, y);
            const auto slow = sampleCoarse (swell, x, y);
            const auto mu = px.mu;

            float value;
            if (hydrogen)
            {
                const auto limb = 0.38f + 0.62f * std::sqrt (mu);
                const auto dark = smooth (-0.2f, 0.3f, slow);
                // The slow swell flips the network's sign: with dark at 0 a lane adds 0.12, with
                // dark at 1 it takes away 0.18.
                const auto mottles = lane * (0.12f - 0.3f * dark) + 0.06f * slow;
                const auto plage = 0.75f * px.activity * (0.55f + 0.45f * lane);
                value = limb * (1.0f + 0.16f * (granule - 0.75f) + mottles + plage) * (1.0f - 0.5f * px.filament);
            }
            else
            {
                const auto limb = 0.3f + 0.93f * mu - 0.23f * mu * mu;
                const auto contrast = 0.4f * (0.35f + 0.65f * mu);
                // The factor 1 - mu removes faculae at the disc's centre, so active regions show
                // in white light only away from it.
                const auto nearLimb = (1.0f - mu) * smooth (0.0f, 0.12f, mu);
                const auto faculae = (0.7f * px.activity * (0.35f + 0.65f * lane) + 0.1f * lane) * nearLimb;
                value = limb * (1.0f + contrast * (granule - 0.75f) + 0.025f * slow + faculae);
            }
            light[(size_t) (y * size + x)] = value;
        }

    // The seeing softens the finest detail a little; only disc pixels are mixed.
    std::vector<float> seen (light.size(), 0.0f);
    // The outermost rows and columns are skipped because the 3 by 3 window would leave the frame;
    // they stay 0. Reading light and writing seen keeps softened values out of later sums.
    for (int y = 1; y < size - 1; ++y)
        for (int x = 1; x < size - 1; ++x)
        {
            if (! inside[(size_t) (y * size + x)])
                continue;
            float sum = 0.0f, weight = 0.0f;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                {
                    const auto k = (size_t) ((y + j) * size + x + i);
                    if (! inside[k])
                        continue;
                    // The weights total 12 + 4 * 2 + 4 * 1 = 24, so an inner pixel keeps half of
                    // its own light. Dividing by the weight actually gathered keeps rim pixels
                    // from darkening.
                    const auto w = i == 0 && j == 0 ? 12.0f : (i == 0 || j == 0 ? 2.0f : 1.0f);
                    sum += w * light[k];
                    weight += w;
                }
            // Film grain: soft clumps, a fresh pattern in every exposure.
            const auto grain = 0.5f * noise.white (x, y, exposure + 101) + 0.125f * (noise.white (x - 1, y, exposure + 101) + noise.white (x + 1, y, exposure + 101) + noise.white (x, y - 1, exposure + 101) + noise.white (x, y + 1, exposure + 101));
            seen[(size_t) (y * size + x)] = sum / weight * (1.0f + 0.045f * grain);
        }
    return seen;
}
} // namespace halvek::art

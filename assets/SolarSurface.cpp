#include "SolarSurface.h"

#include <algorithm>
#include <cmath>

namespace halvek::art
{
float limbDarkening (float mu)
{
    return 1.0f - 0.56f * (1.0f - mu) - 0.2f * (1.0f - mu) * (1.0f - mu);
}

float photosphere (const Noise& noise, float dx, float dy, float time, float turn)
{
    const auto rr = dx * dx + dy * dy;
    const auto mu = std::sqrt (std::max (0.0f, 1.0f - rr));
    const auto lon = std::atan2 (dx, std::max (mu, 1.0e-4f)) + turn;
    const auto lat = std::asin (std::clamp (dy, -1.0f, 1.0f));

    const auto cells = noise.cells (lon * 21.0f, lat * 21.0f, time);
    const auto lanes = std::clamp ((cells.second - cells.nearest) * 2.6f, 0.0f, 1.0f);
    const auto granule = 0.72f + 0.28f * std::sqrt (lanes) - 0.1f * cells.nearest;
    const auto faculae = std::max (0.0f, noise.fractal (lon * 3.0f, lat * 3.0f, time * 0.05f, 3)) * (1.0f - mu) * 0.5f;
    const auto plage = 0.1f * std::max (0.0f, noise.fractal (lon * 1.6f, lat * 2.2f, 40.0f, 4) - 0.1f);
    const auto fine = 0.04f * noise.value (lon * 70.0f, lat * 70.0f, time * 2.0f);

    return (granule + faculae + plage + fine) * limbDarkening (mu);
}
} // namespace halvek::art

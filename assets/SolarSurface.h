#pragma once

#include "Noise.h"

namespace halvek::art
{
// Brightness of the photosphere at a point of the disc: convection granules (bright cells
// with dark lanes), faint faculae, darkened towards the limb. (dx, dy) in disc radii.
float photosphere (const Noise& noise, float dx, float dy, float time);

// Limb darkening of a point whose surface faces the viewer by cosine mu.
float limbDarkening (float mu);
} // namespace halvek::art

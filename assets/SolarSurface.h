#pragma once

#include "Noise.h"

namespace halvek::art
{
// Brightness of the photosphere at a point of the disc: convection granules (bright cells
// with dark lanes), faculae and plage, darkened towards the limb. (dx, dy) in disc radii;
// `turn` is how far the sun has rotated (radians of longitude), `time` how far it has boiled.
float photosphere (const Noise& noise, float dx, float dy, float time, float turn = 0.0f);

// Limb darkening of a point whose surface faces the viewer by cosine mu.
float limbDarkening (float mu);
} // namespace halvek::art

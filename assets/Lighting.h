#pragma once

#include "ArtMath.h"
#include "Field.h"

namespace halvek::art
{
// The key light of the product photographs, from the upper left.
inline const Vec3 keyLight = normalised ({ -0.45f, -0.62f, 0.64f });
inline const Vec3 keyHalfway = normalised ({ keyLight.x, keyLight.y, keyLight.z + 1.0f });

// One warm key light from the upper left, as in the product photographs. Painters brace-initialise
// it in field order.
struct Lighting
{
    float relief = 1.0f; // slope per unit of height difference between neighbours
    float diffuse = 0.7f; // share of the light that follows the surface's slope
    float specular = 0.25f;
    float shininess = 24.0f;
    float occlusion = 0.0f; // darkening per unit of depth below the blurred surroundings
    float occlusionRadius = 10.0f;
    float shadow = 0.0f; // darkening per unit of height that stands between a point and the light
    float shadowReach = 8.0f; // pixels towards the light where the caster is looked for
    float shadowSoftness = 6.0f;
    juce::Colour highlight { 0xfffff4e2 };
};

// Lights the image's colours (as albedo) by the height field, pixel by pixel. An optional
// gloss field (0..1) scales the specular term, e.g. to keep paper matte beside metal.
void lightSurface (juce::Image& image, const Field& height, const Lighting& lighting, const Field* gloss = nullptr);
} // namespace halvek::art

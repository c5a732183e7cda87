#include "TapeSection.h"

#include "FastTanh.h"

#include <juce_core/juce_core.h>

namespace halvek
{
namespace
{
    forcedinline float shape (float u, float t) noexcept
    {
        const float k = 1.0f + 0.85f * t;
        const float m = 1.0f + t * (0.68f - 0.14f * t);
        return fastTanh (k * u) * m / k + (u - fastTanh (u)) * (1.0f - t);
    }
} // namespace

void TapeSection::process (float* left, float* right, const float* amount, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = shape (left[i], amount[i]);
        right[i] = shape (right[i], amount[i]);
    }
}
} // namespace halvek

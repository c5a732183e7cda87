#pragma once

#include "BiquadLanes.h"
#include "FastTanh.h"

namespace halvek
{
/** Air: a tanh-saturated copy of the band above 5.2 kHz and a 3.3 kHz presence band over a lowered direct signal. */
class GliskSection
{
public:
    struct Terms
    {
        float drive = 0.0f, direct = 1.0f, presence = 0.0f;
    };

    static Terms termsFor (float amount) noexcept;

    void prepare (double osRate);

    /** Both channels at once; the filters of a channel only ever see that channel. */
    void process (const Terms& terms, float& left, float& right) noexcept
    {
        alignas (16) float in[BiquadLanes::Vector::size()] { left, right, left, right };
        alignas (16) float out[BiquadLanes::Vector::size()];
        filters.process (BiquadLanes::Vector::fromRawArray (in)).copyToRawArray (out);

        left = shape (terms, left, out[0], out[2]);
        right = shape (terms, right, out[1], out[3]);
    }

private:
    static float shape (const Terms& terms, float u, float highPassed, float bandPassed) noexcept
    {
        return fastTanh (1.4f * highPassed) * terms.drive + terms.direct * u + terms.presence * bandPassed;
    }

    // Lanes: high-pass left, high-pass right, band-pass left, band-pass right.
    BiquadLanes filters;
};
} // namespace halvek

#pragma once

#include "FourTimesOversampler.h"
#include "HalfBandCascade.h"

#include <algorithm>
#include <vector>

namespace halvek
{
/**
    Two half-band polyphase allpass stages each way, with the fractional delay that rounds the
    latency up to whole host samples. The same filters, in the same order of arithmetic, as the
    framework's maximum-quality IIR oversampler with integer latency, so the output is identical
    to the bit; but the two channels and the two paths of a stage run as the four lanes of one
    register instead of one after another.
*/
class HalfBandOversampler final : public FourTimesOversampler
{
public:
    float prepare (int maxHostSamples, int numChannels) override;

    void up (const float* left, const float* right, int numHostSamples) noexcept override;
    float* innerLeft() noexcept override { return inner.data(); }
    float* innerRight() noexcept override { return inner.data() + inner.size() / 2; }
    void down (float* left, float* right, int numHostSamples) noexcept override;

    // Section counts of the maximum-quality designs (direct path, delayed path); prepare checks them.
    using FirstUp = HalfBandCascade<4, 3>;
    using SecondUp = HalfBandCascade<3, 2>;
    using SecondDown = HalfBandCascade<2, 2>;
    using FirstDown = HalfBandCascade<3, 3>;

private:
    void reset() noexcept;

    FirstUp firstUp;
    SecondUp secondUp;
    SecondDown secondDown;
    FirstDown firstDown;

    // The delayed path's last output of each down stage (lanes 2 and 3), averaged with the next direct one.
    FloatLanes secondDownDelayed {}, firstDownDelayed {};

    // First-order Thiran allpass for the fractional delay: last input and last output (lanes 0 and 1).
    bool compensating = false;
    FloatLanes thiranAlpha {}, thiranInput {}, thiranOutput {};

    std::vector<float> twice; // 2x rate, interleaved left/right
    std::vector<float> inner; // 4x rate, left block then right block
    std::vector<float> silence; // channel 1 of a mono bus
};
} // namespace halvek

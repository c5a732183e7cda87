#pragma once

#include <cstdint>
#include <vector>

// 2x polyphase interpolator or decimator with a Gaussian-windowed sinc filter,
// used around the limiter's reconstruction stage. Allocates only in prepare().
class Resampler
{
public:
    // Designs the filter for the base rate fs: an upsampler doubles it, a downsampler halves 2 x fs.
    void prepare(double fs, bool up);

    // Returns the number of samples written: 2 x srcCount up, ceil(srcCount / 2) down.
    // The history carries over between calls; each call starts at phase 0.
    std::uint64_t process(const float* src, std::uint64_t srcCount, float* dst, std::uint64_t dstCapacity);

    std::uint64_t tapCount() const noexcept { return taps; }
    std::uint32_t phaseCount() const noexcept { return interpolation; }
    const std::vector<float>& phaseCoefficients(std::uint32_t phase) const { return phases.at(phase); }

private:
    void push(float sample) noexcept;
    double convolve(std::uint32_t phase) const noexcept;

    std::uint32_t interpolation = 1;
    std::uint32_t decimation = 1;
    std::uint64_t taps = 0;
    std::uint64_t writePos = 0;
    // Each sample is stored twice, N apart, so the N newest samples are always
    // contiguous from writePos and the dot product needs no wrap-around.
    std::vector<float> history;
    std::vector<std::vector<float>> phases;
};

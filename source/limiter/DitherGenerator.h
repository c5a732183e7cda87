#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Fixed-seed noise shaped by one peaking filter and scaled to +-2^-16, added
// after the limiter's ceiling. Allocates only in prepare().
class DitherGenerator
{
public:
    struct GeneratorState
    {
        std::array<std::uint32_t, 3> swb;
        std::uint32_t borrow;
        std::uint32_t congruential;
    };

    DitherGenerator() noexcept;

    // Designs the noise filter for fs and restarts the generator and filter memories.
    void prepare(double fs, std::uint64_t maxFrames);

    // Adds one shaped noise value per frame to every channel of that frame, in place.
    void apply(float* audio, std::uint64_t frames, std::uint32_t channels);

    // Advances the generator by one raw value in [-1, 1).
    float drawValue() noexcept;

    GeneratorState generatorState() const noexcept { return { swb, borrow, congruential }; }

private:
    void restartGenerator() noexcept;
    float shape(float value) noexcept;

    std::array<std::uint32_t, 3> swb {}; // newest first
    std::uint32_t borrow = 0;
    std::uint32_t congruential = 0;
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
    std::vector<float> noise;
};

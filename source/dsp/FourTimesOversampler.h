#pragma once

namespace halvek
{
/**
    4x up and down around the tone chain. Channel 0 and 1 are planar at the inner rate; a mono bus
    (right null) runs channel 1 on silence, which the chain then sees as zeros.
*/
class FourTimesOversampler
{
public:
    static constexpr int factor = 4;

    virtual ~FourTimesOversampler() = default;

    /** Allocates, touches and clears everything for host blocks up to maxHostSamples; returns the latency in host samples. */
    virtual float prepare (int maxHostSamples, int numChannels) = 0;

    virtual void up (const float* left, const float* right, int numHostSamples) noexcept = 0;
    virtual float* innerLeft() noexcept = 0;
    virtual float* innerRight() noexcept = 0;

    /** Brings the inner channels back to the host rate; right may be null for a mono bus. */
    virtual void down (float* left, float* right, int numHostSamples) noexcept = 0;
};
} // namespace halvek

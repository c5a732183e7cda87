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

    void up (const float* left, const float* right, int numHostSamples) noexcept override
    {
        NothingMore nothing;
        up (left, right, numHostSamples, nothing);
    }

    /**
        As up, and hands each inner sample to each (innerIndex, lanes) as it is made, its left and
        right in lanes 0 and 1 and again in 2 and 3, in order. A recursive filter at the start of the
        chain can run there: bound by its recursion as the stages are by theirs, it then overlaps them.
        each is copied in and back out, so that its memories too stay in registers.
    */
    template <typename EachInnerSample>
    void up (const float* left, const float* right, int numHostSamples, EachInnerSample& each) noexcept;
    float* innerLeft() noexcept override { return inner.data(); }
    float* innerRight() noexcept override { return inner.data() + inner.size() / 2; }
    void down (float* left, float* right, int numHostSamples) noexcept override;

    // Section counts of the maximum-quality designs (direct path, delayed path); prepare checks them.
    using FirstUp = HalfBandCascade<4, 3>;
    using SecondUp = HalfBandCascade<3, 2>;
    using SecondDown = HalfBandCascade<2, 2>;
    using FirstDown = HalfBandCascade<3, 3>;

private:
    struct NothingMore
    {
        void operator() (int, FloatLanes) const noexcept {}
    };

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

    std::vector<float> inner; // 4x rate, left block then right block
    std::vector<float> silence; // channel 1 of a mono bus
};

template <typename EachInnerSample>
void HalfBandOversampler::up (const float* left, const float* right, int numHostSamples, EachInnerSample& each) noexcept
{
    if (right == nullptr)
        right = silence.data();

    float* outLeft = innerLeft();
    float* outRight = innerRight();

    // Local copies keep each cascade's memories in registers for the whole loop.
    auto first = firstUp;
    auto second = secondUp;
    auto eachLocal = each;

    // Each stage is bound by its own recursion. The first runs two host samples ahead of the second,
    // so that neither waits for the other's output and the two recursions proceed side by side.
    const auto firstFor = [&] (int i) { return first.process (FloatLanes::of (left[i], right[i], left[i], right[i])); };
    FloatLanes next {}, following {};
    if (numHostSamples > 0)
        next = firstFor (0);
    if (numHostSamples > 1)
        following = firstFor (1);

    // Inner samples 4i and 4i + 1 (lanes: left, left, right, right), then 4i + 2 and 4i + 3.
    FloatLanes earlierPair {}, laterPair {};
    const auto handOn = [&] (int i) {
        eachLocal (4 * i, earlierPair.evenLanesTwice());
        eachLocal (4 * i + 1, earlierPair.oddLanesTwice());
        eachLocal (4 * i + 2, laterPair.evenLanesTwice());
        eachLocal (4 * i + 3, laterPair.oddLanesTwice());
    };

    for (int i = 0; i < numHostSamples; ++i)
    {
        // Lanes 0 and 1: left and right of the earlier 2x sample; lanes 2 and 3: of the later one.
        const auto twiceRate = next;
        next = following;
        if (i + 2 < numHostSamples)
            following = firstFor (i + 2);

        earlierPair = second.process (twiceRate.lowHalvesWith (twiceRate)).middleSwapped();
        laterPair = second.process (twiceRate.highHalfDown()).middleSwapped();
        earlierPair.storePairs (outLeft + 4 * i, outRight + 4 * i);
        laterPair.storePairs (outLeft + 4 * i + 2, outRight + 4 * i + 2);
        handOn (i);
    }

    first.snapToZero();
    firstUp = first;
    second.snapToZero();
    secondUp = second;
    each = eachLocal;
}
} // namespace halvek

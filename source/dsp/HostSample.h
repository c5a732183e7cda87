#pragma once

#include <algorithm>
#include <cmath>

namespace halvek
{
/** Nothing louder than +120 dBFS is audio; held there, no filter memory can overflow. */
inline constexpr float hostSampleLimit = 1.0e6f;

/**
    A host sample as the processor takes it. Anything not finite counts as silence and anything
    beyond the limit is held at it: either would otherwise leave infinities in the filter memories
    that stay until the next prepare.
*/
inline float sanitisedHostSample (float sample) noexcept
{
    return std::isfinite (sample) ? std::clamp (sample, -hostSampleLimit, hostSampleLimit) : 0.0f;
}
} // namespace halvek

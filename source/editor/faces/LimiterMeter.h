#pragma once

namespace halvek
{
inline constexpr int meterSegments = 14;

// How brightly segment k (0 at the bottom) is lit: full scale at a gain reduction of 1/2.1
// (about 5.6 dB), the partly lit segment fading with the fraction, nothing while the limiter is off.
float meterSegmentLight (int segment, float grShown, float onLevel);
} // namespace halvek

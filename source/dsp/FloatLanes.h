#pragma once

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
 #include <emmintrin.h>
 #define HALVEK_SSE2_LANES 1
#else
 #define HALVEK_SSE2_LANES 0
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace halvek
{
/**
    Four floats worked side by side: an SSE2 register on x86-64 (every such CPU has it), a plain
    array elsewhere. Each lane does exactly the scalar operation, so both give the same bits.
    The oversampler's lanes are left, right, left, right: the two paths of a half-band stage.
*/
struct FloatLanes
{
#if HALVEK_SSE2_LANES
    __m128 v;

    static FloatLanes all (float x) noexcept { return { _mm_set1_ps (x) }; }
    static FloatLanes of (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    static FloatLanes load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }
    /** Two floats from low, then two from high. */
    static FloatLanes pairs (const float* low, const float* high) noexcept { return of (low[0], low[1], high[0], high[1]); }
    /** Lanes 0 and 1 to low, lanes 2 and 3 to high (copied bytewise: the floats need not be 8-byte aligned). */
    void storePairs (float* low, float* high) const noexcept
    {
        std::memcpy (low, &v, 2 * sizeof (float));
        std::memcpy (high, reinterpret_cast<const char*> (&v) + 2 * sizeof (float), 2 * sizeof (float));
    }

    friend FloatLanes operator+ (FloatLanes a, FloatLanes b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend FloatLanes operator- (FloatLanes a, FloatLanes b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend FloatLanes operator* (FloatLanes a, FloatLanes b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend FloatLanes operator/ (FloatLanes a, FloatLanes b) noexcept { return { _mm_div_ps (a.v, b.v) }; }

    /** std::max and std::min of every lane, to the bit: (a < b) ? b : a and (b < a) ? b : a. */
    static FloatLanes max (FloatLanes a, FloatLanes b) noexcept { return { _mm_max_ps (b.v, a.v) }; }
    static FloatLanes min (FloatLanes a, FloatLanes b) noexcept { return { _mm_min_ps (b.v, a.v) }; }

    /** Lanes 0 and 1 of this, then lanes 0 and 1 of other. */
    FloatLanes lowHalvesWith (FloatLanes other) const noexcept { return { _mm_movelh_ps (v, other.v) }; }
    /** Lanes 2 and 3 moved down to 0 and 1 (and kept in 2 and 3). */
    FloatLanes highHalfDown() const noexcept { return { _mm_movehl_ps (v, v) }; }
    /** Lanes 1 and 2 exchanged: (a, b, c, d) -> (a, c, b, d). */
    FloatLanes middleSwapped() const noexcept { return { _mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 1, 2, 0)) }; }
    /** Lanes 0 and 1 of this with lanes 2 and 3 of other. */
    FloatLanes lowHalfOver (FloatLanes other) const noexcept { return { _mm_shuffle_ps (v, other.v, _MM_SHUFFLE (3, 2, 1, 0)) }; }
    /** Lanes 0 and 2, twice: (a, b, c, d) -> (a, c, a, c). */
    FloatLanes evenLanesTwice() const noexcept { return { _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 0, 2, 0)) }; }
    /** Lanes 1 and 3, twice: (a, b, c, d) -> (b, d, b, d). */
    FloatLanes oddLanesTwice() const noexcept { return { _mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 1, 3, 1)) }; }

    /** The values a float filter memory holds after snapping: anything within 1e-8 of zero (or NaN) becomes 0. */
    FloatLanes snappedToZero() const noexcept
    {
        const auto keep = _mm_or_ps (_mm_cmplt_ps (v, _mm_set1_ps (-1.0e-8f)), _mm_cmpgt_ps (v, _mm_set1_ps (1.0e-8f)));
        return { _mm_and_ps (v, keep) };
    }

    /** |x| of every lane: the sign bit cleared, as std::abs does. */
    FloatLanes magnitude() const noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), v) }; }

    /** Rows become columns: lane j of row i goes to lane i of row j. */
    static void transpose (std::array<FloatLanes, 4>& rows) noexcept
    {
        _MM_TRANSPOSE4_PS (rows[0].v, rows[1].v, rows[2].v, rows[3].v);
    }

    float lane0() const noexcept { return _mm_cvtss_f32 (v); }
    float lane1() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }
#else
    float v[4];

    static FloatLanes all (float x) noexcept { return { { x, x, x, x } }; }
    static FloatLanes of (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
    static FloatLanes load (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
    void store (float* p) const noexcept
    {
        for (int i = 0; i < 4; ++i)
            p[i] = v[i];
    }
    static FloatLanes pairs (const float* low, const float* high) noexcept { return { { low[0], low[1], high[0], high[1] } }; }
    void storePairs (float* low, float* high) const noexcept
    {
        low[0] = v[0], low[1] = v[1];
        high[0] = v[2], high[1] = v[3];
    }

    friend FloatLanes operator+ (FloatLanes a, FloatLanes b) noexcept { return { { a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3] } }; }
    friend FloatLanes operator- (FloatLanes a, FloatLanes b) noexcept { return { { a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3] } }; }
    friend FloatLanes operator* (FloatLanes a, FloatLanes b) noexcept { return { { a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3] } }; }
    friend FloatLanes operator/ (FloatLanes a, FloatLanes b) noexcept { return { { a.v[0] / b.v[0], a.v[1] / b.v[1], a.v[2] / b.v[2], a.v[3] / b.v[3] } }; }

    static FloatLanes max (FloatLanes a, FloatLanes b) noexcept
    {
        return { { std::max (a.v[0], b.v[0]), std::max (a.v[1], b.v[1]), std::max (a.v[2], b.v[2]), std::max (a.v[3], b.v[3]) } };
    }
    static FloatLanes min (FloatLanes a, FloatLanes b) noexcept
    {
        return { { std::min (a.v[0], b.v[0]), std::min (a.v[1], b.v[1]), std::min (a.v[2], b.v[2]), std::min (a.v[3], b.v[3]) } };
    }

    FloatLanes lowHalvesWith (FloatLanes other) const noexcept { return { { v[0], v[1], other.v[0], other.v[1] } }; }
    FloatLanes highHalfDown() const noexcept { return { { v[2], v[3], v[2], v[3] } }; }
    FloatLanes middleSwapped() const noexcept { return { { v[0], v[2], v[1], v[3] } }; }
    FloatLanes lowHalfOver (FloatLanes other) const noexcept { return { { v[0], v[1], other.v[2], other.v[3] } }; }
    FloatLanes evenLanesTwice() const noexcept { return { { v[0], v[2], v[0], v[2] } }; }
    FloatLanes oddLanesTwice() const noexcept { return { { v[1], v[3], v[1], v[3] } }; }

    FloatLanes snappedToZero() const noexcept
    {
        FloatLanes result = *this;
        for (auto& x : result.v)
            if (! (x < -1.0e-8f || x > 1.0e-8f))
                x = 0.0f;
        return result;
    }

    FloatLanes magnitude() const noexcept { return { { std::abs (v[0]), std::abs (v[1]), std::abs (v[2]), std::abs (v[3]) } }; }

    static void transpose (std::array<FloatLanes, 4>& rows) noexcept
    {
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = i + 1; j < 4; ++j)
                std::swap (rows[i].v[j], rows[j].v[i]);
    }

    float lane0() const noexcept { return v[0]; }
    float lane1() const noexcept { return v[1]; }
#endif
};
} // namespace halvek

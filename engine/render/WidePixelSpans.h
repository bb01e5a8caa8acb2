// The bulk of the busiest pixel runs eight pixels at a time on processors with AVX2,
// chosen while running so that one build serves every x86-64 machine. Each gives
// exactly what the four- and one-pixel code in PixelSpans.h gives, and returns how
// many pixels it did (a multiple of eight; none without AVX2), leaving the rest.
#pragma once

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DANCECLUB_WIDE_PIXELS 1
#include <immintrin.h>
#endif

namespace engine::pixels::wide {

#if defined(DANCECLUB_WIDE_PIXELS)

inline bool Available() {
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available;
}

/// Eight pixels at `pixels` with `source` (its channels in 16-bit lanes, four times) blended
/// over pixel i at the weight in 32-bit lane i of `weights` (0 ... 256).
__attribute__((target("avx2"))) inline void BlendEight(std::uint32_t* pixels, __m256i source,
                                                       __m256i weights) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(256);
    // Within each 128-bit half, as the four-pixel code: the low unpack holds its first two
    // pixels, the high one its last two.
    const __m256i narrow = _mm256_packs_epi32(weights, weights);
    const __m256i pairs = _mm256_unpacklo_epi16(narrow, narrow);
    const __m256i lowWeights = _mm256_unpacklo_epi32(pairs, pairs);
    const __m256i highWeights = _mm256_unpackhi_epi32(pairs, pairs);
    auto* eight = reinterpret_cast<__m256i*>(pixels);
    const __m256i under = _mm256_loadu_si256(eight);
    const __m256i low =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(under, zero),
                                                              _mm256_sub_epi16(full, lowWeights)),
                                           _mm256_mullo_epi16(source, lowWeights)),
                          8);
    const __m256i high =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(under, zero),
                                                              _mm256_sub_epi16(full, highWeights)),
                                           _mm256_mullo_epi16(source, highWeights)),
                          8);
    _mm256_storeu_si256(eight, _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"))) inline __m256i Widened(std::uint32_t pixel) {
    return _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(pixel)), _mm256_setzero_si256());
}

__attribute__((target("avx2"))) inline int BlendSpanAvx2(std::uint32_t* row, int count,
                                                         std::uint32_t source, unsigned weight) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rest = _mm256_set1_epi16(static_cast<short>(256 - weight));
    const __m256i weighted =
        _mm256_mullo_epi16(Widened(source), _mm256_set1_epi16(static_cast<short>(weight)));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        auto* pixels = reinterpret_cast<__m256i*>(row + x);
        const __m256i under = _mm256_loadu_si256(pixels);
        const __m256i low = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(under, zero), rest), weighted),
            8);
        const __m256i high = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(under, zero), rest), weighted),
            8);
        _mm256_storeu_si256(pixels, _mm256_packus_epi16(low, high));
    }
    return x;
}

__attribute__((target("avx2"))) inline int GlowSpanAvx2(std::uint32_t* row, int count,
                                                        std::uint32_t source, float peak,
                                                        float start, float step,
                                                        float downSquared) {
    const __m256i colour = Widened(source);
    const __m256 peaks = _mm256_set1_ps(peak);
    const __m256 steps = _mm256_set1_ps(step);
    const __m256 down = _mm256_set1_ps(downSquared);
    __m256 index = _mm256_set_ps(7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        // Multiplies and adds kept apart, as the scalar code rounds them.
        const __m256 across = _mm256_add_ps(_mm256_set1_ps(start), _mm256_mul_ps(index, steps));
        const __m256 distance = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(across, across), down));
        const __m256 weight =
            _mm256_add_ps(_mm256_max_ps(_mm256_setzero_ps(),
                                        _mm256_sub_ps(peaks, _mm256_mul_ps(peaks, distance))),
                          _mm256_set1_ps(0.5f));
        BlendEight(row + x, colour, _mm256_cvttps_epi32(weight));
        index = _mm256_add_ps(index, _mm256_set1_ps(8.0f));
    }
    return x;
}

inline int BlendSpan(std::uint32_t* row, int count, std::uint32_t source, unsigned weight) {
    return Available() ? BlendSpanAvx2(row, count, source, weight) : 0;
}

inline int GlowSpan(std::uint32_t* row, int count, std::uint32_t source, float peak, float start,
                    float step, float downSquared) {
    return Available() ? GlowSpanAvx2(row, count, source, peak, start, step, downSquared) : 0;
}

#else

inline int BlendSpan(std::uint32_t*, int, std::uint32_t, unsigned) {
    return 0;
}

inline int GlowSpan(std::uint32_t*, int, std::uint32_t, float, float, float, float) {
    return 0;
}

#endif

}  // namespace engine::pixels::wide

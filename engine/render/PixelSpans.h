// Runs of ARGB8888 pixels with a colour blended over them: at one opacity, at an
// opacity that ramps along the run, at one that fades out from a centre, or in a
// colour that ramps. Integer blending with each channel in its own 16-bit lane; with
// SSE2 four pixels at a time, giving exactly what the one-pixel code gives.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

/// `source` over `destination` with `weight` of 256: red and blue in one word, alpha and
/// green in another, each channel in its own 16-bit lane so that none carries into the next.
inline std::uint32_t Blend(std::uint32_t destination, std::uint32_t source, unsigned weight) {
    const unsigned rest = 256 - weight;
    const std::uint32_t redBlue =
        (((source & 0x00FF00FFu) * weight + (destination & 0x00FF00FFu) * rest) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen =
        (((source >> 8) & 0x00FF00FFu) * weight + ((destination >> 8) & 0x00FF00FFu) * rest) &
        0xFF00FF00u;
    return redBlue | alphaGreen;
}

#if defined(__SSE2__)
/// The pixel's four channels in 16-bit lanes, twice over: what BlendFour blends.
inline __m128i Widened(std::uint32_t pixel) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel)), _mm_setzero_si128());
}

/// Four pixels at `pixels` with `source` (Widened) blended over pixel i at the weight in
/// 32-bit lane i of `weights` (0 ... 256).
inline void BlendFour(std::uint32_t* pixels, __m128i source, __m128i weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i narrow = _mm_packs_epi32(weights, weights);
    const __m128i pairs = _mm_unpacklo_epi16(narrow, narrow);
    // Pixels 0 and 1, then 2 and 3, each weight in all four of its pixel's lanes.
    const __m128i lowWeights = _mm_unpacklo_epi32(pairs, pairs);
    const __m128i highWeights = _mm_unpackhi_epi32(pairs, pairs);
    auto* four = reinterpret_cast<__m128i*>(pixels);
    const __m128i under = _mm_loadu_si128(four);
    const __m128i low = _mm_srli_epi16(
        _mm_add_epi16(
            _mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(full, lowWeights)),
            _mm_mullo_epi16(source, lowWeights)),
        8);
    const __m128i high = _mm_srli_epi16(
        _mm_add_epi16(
            _mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(full, highWeights)),
            _mm_mullo_epi16(source, highWeights)),
        8);
    _mm_storeu_si128(four, _mm_packus_epi16(low, high));
}
#endif

/// `count` pixels from `row` set to `pixel`, sixteen at a time with SSE2.
inline void FillPixels(std::uint32_t* row, int count, std::uint32_t pixel) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x + 16 <= count; x += 16) {
        auto* pixels = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(pixels, four);
        _mm_storeu_si128(pixels + 1, four);
        _mm_storeu_si128(pixels + 2, four);
        _mm_storeu_si128(pixels + 3, four);
    }
    for (; x + 4 <= count; x += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
    }
#endif
    for (; x < count; ++x) {
        row[x] = pixel;
    }
}

/// `count` pixels from `row` with `source` blended over them at `weight`.
inline void BlendSpan(std::uint32_t* row, int count, std::uint32_t source, unsigned weight) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i rest = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i weighted =
        _mm_mullo_epi16(Widened(source), _mm_set1_epi16(static_cast<short>(weight)));
    for (; x + 4 <= count; x += 4) {
        auto* pixels = reinterpret_cast<__m128i*>(row + x);
        const __m128i under = _mm_loadu_si128(pixels);
        const __m128i low = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), rest), weighted), 8);
        const __m128i high = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), rest), weighted), 8);
        _mm_storeu_si128(pixels, _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        row[x] = Blend(row[x], source, weight);
    }
}

/// 16.16 fixed point, so that the colour steps along a span in integers.
constexpr float fixedOne = 65536.0f;

/// The colours red, green, blue scaled to 0 ... 255 and alpha to a weight of 0 ... 256.
inline glm::ivec4 ToFixed(const glm::vec4& color) {
    return glm::ivec4(color * glm::vec4(255.0f, 255.0f, 255.0f, 256.0f) * fixedOne);
}

inline int FixedToChannel(int value, int top) {
    return std::clamp(value, 0, top << 16) >> 16;
}

/// A value along a span of `count` (at least one) pixels that starts at `start` and changes
/// by `step` per pixel: its first value and its change, with both ends clamped to 0 ... 1.
/// Inside the triangle the value stays between its corners' values; only the half pixel at
/// a span's ends can go past, which for a sliver's steep slope could overflow the fixed point.
template <class Value>
std::pair<Value, Value> ClampedRamp(const Value& start, const Value& step, int count) {
    const Value first = glm::clamp(start, 0.0f, 1.0f);
    const Value last = glm::clamp(start + step * static_cast<float>(count - 1), 0.0f, 1.0f);
    return {first, count > 1 ? (last - first) / static_cast<float>(count - 1) : Value(0.0f)};
}

/// `count` pixels from `row` blended with a colour that starts at `start` and changes by
/// `step` per pixel.
inline void ShadeSpan(std::uint32_t* row, int count, const glm::vec4& start,
                      const glm::vec4& step) {
    if (count <= 0) {
        return;
    }
    const auto [first, slope] = ClampedRamp(start, step, count);
    // Half a unit makes the truncation below round.
    glm::ivec4 color = ToFixed(first) + glm::ivec4(1 << 15);
    const glm::ivec4 change = ToFixed(slope);
    for (int x = 0; x < count; ++x, color += change) {
        const unsigned weight = static_cast<unsigned>(FixedToChannel(color.a, 256));
        if (weight != 0) {
            const std::uint32_t pixel =
                0xFF000000u | static_cast<std::uint32_t>(FixedToChannel(color.r, 255)) << 16 |
                static_cast<std::uint32_t>(FixedToChannel(color.g, 255)) << 8 |
                static_cast<std::uint32_t>(FixedToChannel(color.b, 255));
            row[x] = Blend(row[x], pixel, weight);
        }
    }
}

/// `count` pixels from `row` with `source` blended over them at an opacity that starts at
/// `start` and changes by `step` per pixel: the soft edges of glows and shadows, where only
/// the alpha changes.
inline void FadeSpan(std::uint32_t* row, int count, std::uint32_t source, float start, float step) {
    if (count <= 0) {
        return;
    }
    // Clamped ends keep every weight between them in 0 ... 256.
    const auto [first, slope] = ClampedRamp(start, step, count);
    int weight = static_cast<int>(first * 256.0f * fixedOne) + (1 << 15);
    const int change = static_cast<int>(slope * 256.0f * fixedOne);
    int x = 0;
#if defined(__SSE2__)
    const __m128i colour = Widened(source);
    __m128i weights =
        _mm_add_epi32(_mm_set1_epi32(weight), _mm_set_epi32(3 * change, 2 * change, change, 0));
    const __m128i stride = _mm_set1_epi32(4 * change);
    for (; x + 4 <= count; x += 4, weight += 4 * change) {
        BlendFour(row + x, colour, _mm_srai_epi32(weights, 16));
        weights = _mm_add_epi32(weights, stride);
    }
#endif
    for (; x < count; ++x, weight += change) {
        row[x] = Blend(row[x], source, static_cast<unsigned>(weight >> 16));
    }
}

/// The weight of a glow `peak` (0 ... 256) strong at its centre at a distance of `across`
/// radii along the row from it, the row `down` radii from it squared.
inline int GlowWeight(float peak, float across, float downSquared) {
    const float distance = std::sqrt(across * across + downSquared);
    return static_cast<int>(std::max(0.0f, peak - peak * distance) + 0.5f);
}

/// `count` pixels from `row` with `source` blended over them at an opacity that falls from
/// `peak` at a glow's centre to nothing at its rim: the first pixel's centre lies `start`
/// radii across from the centre, each next one `step` farther, and the row `downSquared`
/// squared radii below or above it.
inline void GlowSpan(std::uint32_t* row, int count, std::uint32_t source, float peak, float start,
                     float step, float downSquared) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i colour = Widened(source);
    const __m128 peaks = _mm_set1_ps(peak);
    const __m128 steps = _mm_set1_ps(step);
    const __m128 down = _mm_set1_ps(downSquared);
    __m128 index = _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f);
    for (; x + 4 <= count; x += 4) {
        const __m128 across = _mm_add_ps(_mm_set1_ps(start), _mm_mul_ps(index, steps));
        const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(across, across), down));
        const __m128 weight =
            _mm_add_ps(_mm_max_ps(_mm_setzero_ps(), _mm_sub_ps(peaks, _mm_mul_ps(peaks, distance))),
                       _mm_set1_ps(0.5f));
        BlendFour(row + x, colour, _mm_cvttps_epi32(weight));
        index = _mm_add_ps(index, _mm_set1_ps(4.0f));
    }
#endif
    for (; x < count; ++x) {
        const float across = start + static_cast<float>(x) * step;
        row[x] =
            Blend(row[x], source, static_cast<unsigned>(GlowWeight(peak, across, downSquared)));
    }
}

}  // namespace engine::pixels

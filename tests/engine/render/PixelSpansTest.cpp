// The pixel runs give, pixel for pixel, what the one-pixel blend gives, whatever the
// run's length: the eight- and four-pixel paths and the tail after them agree.
#include "engine/render/PixelSpans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

namespace pixels = engine::pixels;

constexpr std::uint32_t kSource = 0xFF30C0F0u;

/// `count` pixels of noise.
std::vector<std::uint32_t> Noise(int count, std::mt19937& random) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(count));
    for (std::uint32_t& pixel : row) {
        pixel = static_cast<std::uint32_t>(random());
    }
    return row;
}

TEST(PixelSpansTest, EveryLengthBlendsEachPixelAsTheOnePixelBlendDoes) {
    std::mt19937 random(17);
    for (int count = 0; count <= 41; ++count) {
        SCOPED_TRACE(count);
        const std::vector<std::uint32_t> under = Noise(count, random);
        for (const unsigned weight : {0u, 1u, 77u, 255u, 256u}) {
            std::vector<std::uint32_t> row = under;
            pixels::BlendSpan(row.data(), count, kSource, weight);
            for (int x = 0; x < count; ++x) {
                ASSERT_EQ(row[x], pixels::Blend(under[x], kSource, weight)) << weight << " " << x;
            }
        }
        // A glow's run, from left of its centre across to the right of it.
        std::vector<std::uint32_t> glow = under;
        const float start = -0.9f;
        const float step = 1.8f / 41.0f;
        pixels::GlowSpan(glow.data(), count, kSource, 200.0f, start, step, 0.04f);
        for (int x = 0; x < count; ++x) {
            const float across = start + static_cast<float>(x) * step;
            const auto weight = static_cast<unsigned>(pixels::GlowWeight(200.0f, across, 0.04f));
            ASSERT_EQ(glow[x], pixels::Blend(under[x], kSource, weight)) << "glow " << x;
        }
        // Glyph coverage in the alpha channel, some runs of it empty.
        std::vector<std::uint32_t> coverage = Noise(count, random);
        for (int x = 0; x < count; x += 3) {
            coverage[static_cast<std::size_t>(x)] &= 0x00FFFFFFu;
        }
        std::vector<std::uint32_t> text = under;
        pixels::CoverSpan(text.data(), coverage.data(), count, kSource, 230);
        for (int x = 0; x < count; ++x) {
            const unsigned alpha = coverage[x] >> 24;
            ASSERT_EQ(text[x], pixels::Blend(under[x], kSource, (alpha * 230 + 127) / 255))
                << "text " << x;
        }
    }
}

TEST(PixelSpansTest, AFadeRampsItsWeightAlongTheRun) {
    std::mt19937 random(5);
    for (int count = 1; count <= 33; ++count) {
        SCOPED_TRACE(count);
        const std::vector<std::uint32_t> under = Noise(count, random);
        std::vector<std::uint32_t> row = under;
        const float step = 0.8f / static_cast<float>(count);
        pixels::FadeSpan(row.data(), count, kSource, 0.1f, step);
        for (int x = 0; x < count; ++x) {
            const float opacity = 0.1f + step * static_cast<float>(x);
            const auto weight = static_cast<int>(opacity * 256.0f + 0.5f);
            const std::uint32_t low = pixels::Blend(under[x], kSource, weight - 1);
            const std::uint32_t high = pixels::Blend(under[x], kSource, weight + 1);
            // Within one step of weight of the exact ramp, channel by channel.
            for (int shift = 0; shift < 32; shift += 8) {
                const int seen = static_cast<int>(row[x] >> shift & 0xFFu);
                const int a = static_cast<int>(low >> shift & 0xFFu);
                const int b = static_cast<int>(high >> shift & 0xFFu);
                EXPECT_GE(seen, std::min(a, b)) << x;
                EXPECT_LE(seen, std::max(a, b)) << x;
            }
        }
    }
}

}  // namespace

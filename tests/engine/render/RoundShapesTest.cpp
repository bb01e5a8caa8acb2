// The software painter's round shapes and small triangles: ellipses and rounded
// rectangles cover exactly the pixels whose centres lie inside their curves, at the
// surface's own resolution, translucent ones blend each pixel once, a glow fades from
// its centre to nothing at its rim, and a triangle that holds no pixel centre draws
// nothing while a small one that holds one draws it.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/OffscreenSurface.h"
#include "engine/render/Shapes.h"

namespace {

using engine::OffscreenSurface;
using engine::Rect;

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

/// The pixel at `x`, `y` counted from the lower-left corner.
glm::u8vec4 At(OffscreenSurface& surface, int x, int y) {
    return surface.PixelAt(x, surface.Size().y - 1 - y);
}

struct RoundShape {
    const char* name;
    /// Draws the shape described in a 64 x 48 canvas onto one `units` times its size.
    std::function<void(engine::Painter&, float units, const glm::vec4& color)> draw;
    /// How far inside the shape a point of the 64 x 48 canvas lies: below 0 outside.
    std::function<float(glm::vec2)> inside;
};

std::vector<RoundShape> RoundShapes() {
    return {
        {"ellipse",
         [](engine::Painter& p, float units, const glm::vec4& color) {
             p.FillEllipse(glm::vec2(30.3f, 22.6f) * units, glm::vec2(17.2f, 9.7f) * units, color,
                           8);
         },
         [](glm::vec2 point) {
             const glm::vec2 d = (point - glm::vec2(30.3f, 22.6f)) / glm::vec2(17.2f, 9.7f);
             return 1.0f - (d.x * d.x + d.y * d.y);
         }},
        {"rounded rect",
         [](engine::Painter& p, float units, const glm::vec4& color) {
             engine::Shapes::FillRoundedRect(
                 p, {glm::vec2(6, 4) * units, glm::vec2(50, 36) * units}, 12 * units, color);
         },
         [](glm::vec2 point) {
             // Within the radius of the rectangle that the corners' centres span.
             const glm::vec2 nearest = glm::clamp(point, glm::vec2(18, 16), glm::vec2(44, 28));
             const glm::vec2 d = point - nearest;
             return 12.0f - std::sqrt(d.x * d.x + d.y * d.y);
         }},
    };
}

TEST(RoundShapesTest, FillThePixelsWhoseCentresLieInsideTheirCurveAtAnyCanvasScale) {
    for (const int canvasWidth : {64, 32}) {
        for (const RoundShape& shape : RoundShapes()) {
            SCOPED_TRACE(std::string(shape.name) + " on a canvas " + std::to_string(canvasWidth) +
                         " wide");
            OffscreenSurface surface({64, 48});
            surface.GetPainter().SetCanvas({canvasWidth, canvasWidth * 3 / 4});
            engine::Painter& painter = surface.GetPainter();
            painter.Clear(kBlack);
            shape.draw(painter, static_cast<float>(canvasWidth) / 64.0f, kRed);
            int filled = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const float depth = shape.inside({x + 0.5f, y + 0.5f});
                    // A centre on the curve itself may go either way.
                    if (std::abs(depth) < 0.05f) {
                        continue;
                    }
                    const bool lit = At(surface, x, y).r == 255;
                    filled += lit ? 1 : 0;
                    ASSERT_EQ(lit, depth > 0.0f) << x << ", " << y;
                }
            }
            EXPECT_GT(filled, 300);
        }
    }
}

TEST(RoundShapesTest, TranslucentOnesBlendEachPixelOnce) {
    for (const RoundShape& shape : RoundShapes()) {
        SCOPED_TRACE(shape.name);
        OffscreenSurface surface({64, 48});
        engine::Painter& painter = surface.GetPainter();
        painter.Clear(kBlack);
        shape.draw(painter, 1.0f, {1, 1, 1, 0.5f});
        int lit = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int red = At(surface, x, y).r;
                if (red != 0) {
                    ++lit;
                    ASSERT_NEAR(red, 128, 1) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(lit, 300);
    }
}

TEST(RoundShapesTest, AGlowFadesFromItsCentreToNothingAtItsRim) {
    OffscreenSurface surface({64, 48});
    engine::Painter& painter = surface.GetPainter();
    painter.Clear(kBlack);
    painter.FillGlow({32, 24}, 20, kRed, 16);
    // Red is (1 - d / 20) of full at a distance d from the centre: along a row of pixel
    // centres half a pixel above it, brighter all the way in.
    const auto distance = [](int x, int y) {
        return glm::length(glm::vec2(x, y) + 0.5f - glm::vec2(32, 24));
    };
    int previous = 0;
    for (int x = 12; x < 32; ++x) {
        const int red = At(surface, x, 24).r;
        EXPECT_NEAR(red, 255.0f * (1.0f - distance(x, 24) / 20.0f), 2.0f) << x;
        EXPECT_GE(red, previous) << x;
        previous = red;
    }
    for (const glm::ivec2 outside : {glm::ivec2(10, 24), glm::ivec2(32, 2), glm::ivec2(48, 40)}) {
        EXPECT_EQ(At(surface, outside.x, outside.y), glm::u8vec4(0, 0, 0, 255))
            << outside.x << ", " << outside.y;
    }
    // Half the opacity at the centre gives half the light everywhere.
    painter.Clear(kBlack);
    painter.FillGlow({32, 24}, 20, {1, 0, 0, 0.5f}, 16);
    for (const int x : {22, 31}) {
        EXPECT_NEAR(At(surface, x, 24).r, 127.5f * (1.0f - distance(x, 24) / 20.0f), 2.0f) << x;
    }
}

TEST(RoundShapesTest, ATriangleDrawsThePixelCentresItHoldsHoweverSmall) {
    struct Case {
        const char* name;
        glm::vec2 a, b, c;
        /// The one pixel it covers, or none.
        bool drawsOne;
        glm::ivec2 pixel;
    };
    const Case cases[] = {
        {"inside one pixel, off its centre",
         {10.1f, 10.1f},
         {10.4f, 10.1f},
         {10.1f, 10.4f},
         false,
         {}},
        {"between two centres across", {10.6f, 10.0f}, {11.4f, 10.0f}, {11.0f, 11.0f}, false, {}},
        {"around one centre", {20.3f, 20.3f}, {20.8f, 20.4f}, {20.5f, 20.9f}, true, {20, 20}},
        {"off the surface", {-5.0f, 3.0f}, {-1.0f, 3.0f}, {-3.0f, 9.0f}, false, {}},
    };
    for (const Case& triangle : cases) {
        SCOPED_TRACE(triangle.name);
        OffscreenSurface surface({64, 48});
        engine::Painter& painter = surface.GetPainter();
        painter.Clear(kBlack);
        const engine::PaintVertex vertices[] = {
            {triangle.a, kRed}, {triangle.b, kRed}, {triangle.c, kRed}};
        painter.FillTriangles(vertices);
        int lit = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (At(surface, x, y).r != 0) {
                    ++lit;
                    EXPECT_TRUE(triangle.drawsOne && glm::ivec2(x, y) == triangle.pixel)
                        << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(lit, triangle.drawsOne ? 1 : 0);
    }
}

}  // namespace

// The SDL painter and the shapes on an offscreen surface: colours land on the right
// pixels, y counts up from the bottom, alpha blends, holes stay open and text sits on
// the side of its box that the alignment names.
#include "engine/render/OffscreenSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Shapes.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::OffscreenSurface;
using engine::Rect;
namespace Shapes = engine::Shapes;

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

// Each test gets a new fixture and so a new 64 x 48 surface; neither pixels nor a canvas size set
// by one test reach the next.
class PainterTest : public ::testing::Test {
  protected:
    // The echo switch is static and outlives the fixture, so TearDown has to turn it back on or
    // later tests would run without it.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// The pixel at `x`, `y` counted in the painter's way, from the lower-left corner.
    glm::u8vec4 At(int x, int y) { return surface.PixelAt(x, surface.Size().y - 1 - y); }
    // Asks for more than half light in all three channels. That suits white text on black: faint
    // pixels at a letter's edge do not count, and neither does a purely red one.
    bool Lit(int x, int y) {
        const glm::u8vec4 pixel = At(x, y);
        return pixel.r > 128 && pixel.g > 128 && pixel.b > 128;
    }

    // Has to stay above `painter`: members are initialized in the order of their declaration, and
    // the reference is taken from this surface.
    OffscreenSurface surface{{64, 48}};
    engine::Painter& painter = surface.GetPainter();
};

TEST_F(PainterTest, ARectangleFillsItsPixelsAndNoOthersCountingUpFromTheBottom) {
    painter.Clear(kBlack);
    // A Rect is its lower-left corner and its size, so this one runs from 8 to 18 across and from
    // 2 to 8 up. Its pixels are columns 8 to 17 and rows 2 to 7, and the two checks below take
    // opposite corners of that block.
    Shapes::FillRect(painter, {{8, 2}, {10, 6}}, kRed);
    EXPECT_EQ(At(8, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(17, 7), glm::u8vec4(255, 0, 0, 255));
    // One pixel beyond each side: left, right, below and above.
    for (const glm::ivec2 outside :
         {glm::ivec2(7, 4), glm::ivec2(18, 4), glm::ivec2(12, 1), glm::ivec2(12, 8)}) {
        EXPECT_EQ(At(outside.x, outside.y), glm::u8vec4(0, 0, 0, 255))
            << outside.x << ", " << outside.y;
    }
    // Row 0 of the image is its top: the rectangle near the bottom is in the last rows.
    EXPECT_EQ(surface.PixelAt(10, 47 - 3).r, 255);
    EXPECT_EQ(surface.PixelAt(10, 3).r, 0);
}

TEST_F(PainterTest, HalfTransparentPaintBlendsWithWhatIsUnder) {
    painter.Clear(kBlue);
    // Half of the red and half of the blue beneath remain, 0.5 * 255 = 127.5 each; the tolerance
    // leaves room for rounding.
    Shapes::FillRect(painter, {{0, 0}, {64, 48}}, {1, 0, 0, 0.5f});
    const glm::u8vec4 pixel = At(30, 20);
    EXPECT_NEAR(pixel.r, 128, 3);
    EXPECT_EQ(pixel.g, 0);
    EXPECT_NEAR(pixel.b, 127, 3);
}

TEST_F(PainterTest, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    painter.Clear(kBlack);
    // A translucent quad cut along a slanted diagonal: a pixel drawn by both halves, or by
    // neither, would show as a seam.
    const glm::vec4 half{1, 1, 1, 0.5f};
    // Both triangles have the edge from (3.3, 2.7) to (60.6, 45.2), with the same coordinates in
    // each, so a pixel centre near it must go to exactly one of them.
    const engine::PaintVertex quad[] = {
        {{3.3f, 2.7f}, half}, {{60.6f, 2.7f}, half},  {{60.6f, 45.2f}, half},
        {{3.3f, 2.7f}, half}, {{60.6f, 45.2f}, half}, {{3.3f, 45.2f}, half},
    };
    painter.FillTriangles(quad);
    // Pixel centres from 3.5 to 60.5 across and from 2.5 ... 44.5 up are inside.
    for (int y = 3; y <= 44; ++y) {
        for (int x = 3; x <= 60; ++x) {
            // Half-opaque white over black gives about 128. Blended twice it would be about 191
            // and left out it would be 0, both far beyond the tolerance of 1.
            ASSERT_NEAR(At(x, y).r, 128, 1) << x << ", " << y;
        }
    }
    // The nearest columns and rows outside: centres at 2.5 and 61.5 across miss the span 3.3 to
    // 60.6, and centres at 2.5 and 45.5 up miss the span 2.7 to 45.2.
    for (const glm::ivec2 outside :
         {glm::ivec2(2, 20), glm::ivec2(61, 20), glm::ivec2(30, 2), glm::ivec2(30, 45)}) {
        EXPECT_EQ(At(outside.x, outside.y).r, 0) << outside.x << ", " << outside.y;
    }
}

TEST_F(PainterTest, CornerColoursAndOpacitiesShadeAcrossATriangle) {
    painter.Clear(kBlack);
    // Red on the left edge to blue on the right, fading in from transparent at the left.
    const engine::PaintVertex quad[] = {
        {{0, 0}, {1, 0, 0, 0}}, {{64, 0}, kBlue},  {{64, 48}, kBlue},
        {{0, 0}, {1, 0, 0, 0}}, {{64, 48}, kBlue}, {{0, 48}, {1, 0, 0, 0}},
    };
    painter.FillTriangles(quad);
    // The centre of column 32 is at 32.5, so t = 32.5 / 64 = 0.508: blue is 0.508 * 0.508 * 255 =
    // 65.8 and red is 0.492 * 0.508 * 255 = 63.7.
    const glm::u8vec4 middle = At(32, 24);
    // At a fraction t across, blue is t of the colour and the colour covers t of the black:
    // t * t * 255 of blue, (1 - t) * t * 255 of red.
    EXPECT_NEAR(middle.r, 64, 2);
    EXPECT_NEAR(middle.b, 66, 2);
    EXPECT_NEAR(At(1, 24).r, 6, 2) << "almost transparent at the left";
    EXPECT_NEAR(At(62, 24).b, 243, 2) << "nearly opaque blue at the right";

    // One colour fading in from the left, as soft edges do: t of the red covers the blue.
    painter.Clear(kBlue);
    // Only the opacity changes between these corners, so the light follows t itself and not t * t
    // as in the quad above.
    const engine::PaintVertex fade[] = {
        {{0, 0}, {1, 0, 0, 0}}, {{64, 0}, kRed},  {{64, 48}, kRed},
        {{0, 0}, {1, 0, 0, 0}}, {{64, 48}, kRed}, {{0, 48}, {1, 0, 0, 0}},
    };
    painter.FillTriangles(fade);
    // At x = 32, t is 0.508, which gives a red of 129.5 and a blue of 125.5.
    for (const int x : {1, 17, 32, 46, 62}) {
        const float t = (static_cast<float>(x) + 0.5f) / 64.0f;
        EXPECT_NEAR(At(x, 24).r, t * 255.0f, 2.0f) << x;
        EXPECT_NEAR(At(x, 24).b, (1.0f - t) * 255.0f, 2.0f) << x;
    }
}

TEST_F(PainterTest, SliversAndFarOffCornersDrawOnlyInsideTheSurface) {
    painter.Clear(kBlack);
    // The first triangle is at most 0.002 units high just above y = 10, while the pixel centres
    // nearest to it are at 9.5 and 10.5. The second has corners a thousand million units away,
    // which would overflow a 32-bit integer if turned into fine steps of a pixel. It comes later
    // in the same call, so its red has to end up on top.
    const engine::PaintVertex sliver[] = {
        {{0, 10}, kRed},        {{64, 10.001f}, kBlue}, {{0, 10.002f}, {0, 1, 0, 1}},
        {{-1e9f, -1e9f}, kRed}, {{1e9f, -1e9f}, kRed},  {{32, 1e9f}, kRed},
    };
    painter.FillTriangles(sliver);
    // The huge triangle covers the whole surface; nothing else may show through or crash.
    for (const glm::ivec2 point : {glm::ivec2(0, 0), glm::ivec2(63, 47), glm::ivec2(32, 10)}) {
        EXPECT_EQ(At(point.x, point.y), glm::u8vec4(255, 0, 0, 255)) << point.x << ", " << point.y;
    }
}

TEST_F(PainterTest, ShapesCoverTheirInsideAndLeaveTheirHoles) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything: they draw
        // through the painter they are given, not through the fixture's.
        void (*draw)(engine::Painter&);
        std::vector<glm::ivec2> filled;
        std::vector<glm::ivec2> empty;
    };
    // The points are judged by their pixel centres. For the circle of radius 10, (23, 24) is 8.5
    // from the middle and filled, while (24, 16), near the corner of the circle's bounding square,
    // is 10.6 away and empty.
    const std::vector<Case> cases = {
        {"circle",
         [](engine::Painter& p) {
             Shapes::FillCircle(p, {32, 24}, 10, kRed);
         },
         {{32, 24}, {23, 24}, {32, 33}},
         {{24, 16}, {43, 24}}},
        {"ring",
         [](engine::Painter& p) {
             // The hole ends at 6 and the rim is at 12: (41, 24) is 9.5 from the middle and
             // filled, (35, 26) is 4.3 away in the hole and (45, 24) is 13.5 away, past the rim.
             Shapes::FillRing(p, {32, 24}, 6, 12, kRed);
         },
         {{41, 24}, {32, 15}},
         {{32, 24}, {35, 26}, {45, 24}}},
        {"rounded rect",
         [](engine::Painter& p) {
             // The corner's arc is centred on (18, 18). The pixel (10, 10) is 10.6 from it, more
             // than the radius of 8, so it is cut off, while the middles of the sides reach the
             // full rectangle.
             Shapes::FillRoundedRect(p, {{10, 10}, {40, 20}}, 8, kRed);
         },
         {{30, 20}, {11, 20}, {30, 11}},
         {{10, 10}, {49, 29}}},
        {"line",
         [](engine::Painter& p) {
             // The line is 6 wide, 3 to each side, and reaches past its end points: the centres of
             // (8, 10) and (52, 10) lie 1.5 and 2.5 beyond them and are still filled.
             Shapes::FillLine(p, {10, 10}, {50, 10}, 6, kRed);
         },
         {{30, 10}, {8, 10}, {52, 10}},
         {{30, 15}, {30, 5}}},
        {"outside circle",
         [](engine::Painter& p) {
             Shapes::FillOutsideCircle(p, {{0, 0}, {64, 48}}, {32, 24}, 12, kRed);
         },
         {{0, 0}, {63, 47}, {32, 38}},
         {{32, 24}, {40, 24}}},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        // Without this the last shape's red would remain and break the checks for empty pixels.
        painter.Clear(kBlack);
        shape.draw(painter);
        for (const glm::ivec2 point : shape.filled) {
            EXPECT_EQ(At(point.x, point.y).r, 255) << "filled at " << point.x << ", " << point.y;
        }
        for (const glm::ivec2 point : shape.empty) {
            EXPECT_EQ(At(point.x, point.y).r, 0) << "empty at " << point.x << ", " << point.y;
        }
    }
}

TEST_F(PainterTest, AScaledCanvasFillsTheSurfaceAtItsResolution) {
    // A 32 x 24 canvas on the 64 x 48 surface: two pixels a unit each way.
    surface.GetPainter().SetCanvas({32, 24});
    // The painter's size is now in canvas units, while At goes on counting the surface's own
    // pixels; that is why the positions checked below are doubled.
    EXPECT_EQ(painter.Size(), glm::ivec2(32, 24));
    painter.Clear(kBlack);
    // Canvas columns 4 to 9 and rows 2 to 5 become pixels 8 to 17 across and 4 to 9 up.
    Shapes::FillRect(painter, {{4, 2}, {5, 3}}, kRed);
    EXPECT_EQ(At(8, 4).r, 255);
    EXPECT_EQ(At(17, 9).r, 255);
    EXPECT_EQ(At(7, 4).r, 0);
    EXPECT_EQ(At(18, 9).r, 0);
    EXPECT_EQ(At(8, 10).r, 0);

    // Text keeps to its scaled box, drawn at twice its size: capitals of a 10-unit font are
    // some 14 pixels high, not 7.
    painter.Clear(kBlack);
    const Rect box{{1, 4}, {30, 16}};
    painter.DrawText("Hi", box, 10, engine::FontStyle::Bold, engine::TextAlignment::MiddleLeft,
                     {1, 1, 1, 1});
    // Both start beyond the surface so that the first lit pixel replaces them. If nothing is lit
    // the difference is -49 and the height check fails.
    int lowest = 48;
    int highest = -1;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (Lit(x, y)) {
                EXPECT_TRUE(x >= 2 && x < 62 && y >= 8 && y < 40) << x << ", " << y;
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
        }
    }
    // Capitals 14 pixels high span 13 rows from lowest to highest; at 7 pixels they would span 6.
    EXPECT_GT(highest - lowest, 11) << "the letters are drawn at twice their canvas size";
    // A canvas without width leaves no scale to work with, so it is refused with an exception.
    EXPECT_THROW(surface.GetPainter().SetCanvas({0, 24}), std::invalid_argument);
}

TEST_F(PainterTest, TextDrawsInsideItsBoxOnTheAlignedSide) {
    const Rect box{{2, 14}, {60, 20}};
    struct Case {
        engine::TextAlignment alignment;
        bool nearLeft;
    };
    for (const Case& alignment : {Case{engine::TextAlignment::MiddleLeft, true},
                                  Case{engine::TextAlignment::MiddleRight, false}}) {
        painter.Clear(kBlack);
        painter.DrawText("Hi", box, 14, engine::FontStyle::Bold, alignment.alignment, {1, 1, 1, 1});
        int leftmost = 64;
        int rightmost = -1;
        int lit = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (Lit(x, y)) {
                    ++lit;
                    // Tests the pixel's lower-left corner, not its centre, against a box that
                    // spans 2 to 62 across and 14 to 34 up.
                    EXPECT_TRUE(box.Contains(glm::vec2(x, y)))
                        << "lit outside the box at " << x << ", " << y;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        EXPECT_GT(lit, 20);
        // Two bounds for each side: the text starts close to the edge it is aligned to, and its
        // far end stays well short of the other edge, so text stretched over the whole box would
        // fail.
        if (alignment.nearLeft) {
            EXPECT_LT(leftmost, 8);
            EXPECT_LT(rightmost, 40);
        } else {
            EXPECT_GT(rightmost, 54);
            EXPECT_GT(leftmost, 24);
        }
    }
}

TEST_F(PainterTest, TextTakesItsColourFromTheTint) {
    painter.Clear(kBlack);
    painter.DrawText("$", {{0, 0}, {64, 48}}, 40, engine::FontStyle::Bold,
                     engine::TextAlignment::MiddleCenter, {0, 1, 0, 1});
    int green = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const glm::u8vec4 pixel = At(x, y);
            // Holds for the glyph's soft edges too: they may be a darker green, but no white of
            // the glyph may leak through the tint.
            EXPECT_EQ(pixel.r, 0);
            green += pixel.g == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 30);
}

TEST(TextCacheTest, AMissingFontDrawsNothingAndWarnsOnce) {
    engine::LogCapture capture;
    engine::Log::SetEchoToStderr(false);
    engine::TextCache texts("/nonexistent/fonts");
    {
        OffscreenSurface surface({32, 32}, texts);
        surface.GetPainter().Clear(kBlack);
        // Two sizes call for the font twice, yet only one warning is expected at the end.
        for (int size : {12, 16}) {
            surface.GetPainter().DrawText("Hi", {{0, 0}, {32, 32}}, size, engine::FontStyle::Normal,
                                          engine::TextAlignment::MiddleCenter, {1, 1, 1, 1});
        }
        int lit = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                lit += surface.PixelAt(x, y).r > 0 ? 1 : 0;
            }
        }
        // A missing font is no error for the caller: DrawText returns and the surface stays black.
        EXPECT_EQ(lit, 0);
    }
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "/nonexistent/fonts/DejaVuSans.ttf"));
}

TEST(TextCacheTest, KeepsOnlyTheMostRecentlyDrawnLines) {
    // Room for two lines. Three different labels are drawn, one of them twice, so the cache has to
    // drop a line to end with a count of 2.
    engine::TextCache texts("/usr/share/fonts/truetype/dejavu", 2);
    OffscreenSurface surface({32, 32}, texts);
    for (const char* label : {"$1", "$2", "$1", "$3"}) {
        surface.GetPainter().DrawText(label, {{0, 0}, {32, 32}}, 12, engine::FontStyle::Normal,
                                      engine::TextAlignment::MiddleCenter, {1, 1, 1, 1});
    }
    EXPECT_EQ(texts.Count(), 2u);
}

TEST_F(PainterTest, SavesAPngAndNamesTheFileItCannotWrite) {
    test_support::ScratchFolder folder("danceclub-painter");
    Shapes::FillRect(painter, {{0, 0}, {64, 48}}, kRed);
    const std::filesystem::path file = folder / "shot.png";
    surface.SavePng(file);
    EXPECT_GT(std::filesystem::file_size(file), 0u);

    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::filesystem::path unwritable = folder / "missing" / "shot.png";
    try {
        surface.SavePng(unwritable);
        // Reached only if SavePng returns normally; without it a silent failure to write would
        // pass.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The text ends at the colon because the reason after it may differ between systems.
        EXPECT_THAT(error.what(),
                    ::testing::HasSubstr("cannot write screenshot " + unwritable.string() + ": "));
    }
}

}  // namespace

// The home-screen icon, drawn by the game's own painter when the page is built: a
// dancer under a disco ball on a neon gradient, in the club's colours, at any size.
#include <emscripten/emscripten.h>

#include <cmath>
#include <exception>
#include <iostream>

#include "engine/render/OffscreenSurface.h"
#include "engine/render/Shapes.h"

namespace {

constexpr glm::vec4 kTop{0.13f, 0.02f, 0.30f, 1.0f};
constexpr glm::vec4 kBottom{0.90f, 0.10f, 0.55f, 1.0f};
constexpr glm::vec4 kFloor{0.05f, 0.02f, 0.12f, 0.55f};
constexpr glm::vec4 kBall{0.85f, 0.90f, 1.0f, 1.0f};
constexpr glm::vec4 kShine{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kDancer{1.0f, 0.85f, 0.25f, 1.0f};

/// Draws on a canvas of 100 x 100 units, y up, whatever the image's size.
void DrawScene(engine::Painter& painter) {
    using namespace engine::Shapes;
    FillVerticalGradient(painter, {{0, 0}, {100, 100}}, kBottom, kTop);
    FillEllipse(painter, {50, 16}, {34, 8}, kFloor);
    FillCircle(painter, {50, 86}, 9, kBall);
    FillCircle(painter, {47, 89}, 2.5f, kShine);
    FillLine(painter, {50, 95}, {50, 100}, 1.2f, kBall);
    // A dancer mid-step: arms up, one knee bent.
    const glm::vec2 hips{50, 36};
    const glm::vec2 neck{52, 58};
    FillCircle(painter, {53, 66}, 6, kDancer);
    FillLine(painter, hips, neck, 7, kDancer);
    FillLine(painter, neck, {38, 72}, 4, kDancer);
    FillLine(painter, neck, {66, 74}, 4, kDancer);
    FillLine(painter, hips, {42, 24}, 5, kDancer);
    FillLine(painter, {42, 24}, {38, 14}, 5, kDancer);
    FillLine(painter, hips, {60, 26}, 5, kDancer);
    FillLine(painter, {60, 26}, {66, 16}, 5, kDancer);
}

}  // namespace

/// Writes the icon as a PNG of `size` x `size` pixels to `file`; 0 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int draw_icon(const char* file, int size) {
    try {
        engine::OffscreenSurface surface({size, size});
        surface.GetPainter().SetCanvas({100, 100});
        DrawScene(surface.GetPainter());
        surface.SavePng(file);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "draw_icon: " << error.what() << "\n";
        return 1;
    }
}

// Shapes in proportions of the icon's size, so it reads at any size it is drawn: the
// window's icon, the desktop's icon theme and the browser's home-screen icons alike.
#include "app/GameIcon.h"

#include <glm/vec4.hpp>

#include "engine/render/OffscreenSurface.h"
#include "engine/render/Painter.h"
#include "engine/render/Shapes.h"

namespace danceclub {

void DrawGameIcon(engine::Painter& painter, float size) {
    namespace shapes = engine::Shapes;
    painter.Clear({0.0f, 0.0f, 0.0f, 0.0f});
    shapes::FillRoundedRect(painter, {{0.0f, 0.0f}, {size, size}}, size * 0.2f,
                            {0.16f, 0.05f, 0.3f, 1.0f});
    // The floor's lit tiles along the bottom.
    const float tile = size / 4;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 lit =
            i % 2 == 0 ? glm::vec4{0.98f, 0.36f, 0.65f, 1.0f} : glm::vec4{0.25f, 0.8f, 0.95f, 1.0f};
        shapes::FillRect(painter,
                         {{static_cast<float>(i) * tile + tile * 0.08f, size * 0.1f},
                          {tile * 0.84f, size * 0.16f}},
                         lit);
    }
    // The mirror ball on its string, with a shine.
    const glm::vec2 ball{size * 0.5f, size * 0.58f};
    shapes::FillLine(painter, {ball.x, size * 0.92f}, {ball.x, ball.y}, size * 0.03f,
                     {0.85f, 0.85f, 0.9f, 1.0f});
    shapes::FillCircle(painter, ball, size * 0.24f, {0.78f, 0.8f, 0.88f, 1.0f});
    shapes::FillRing(painter, ball, size * 0.11f, size * 0.13f, {0.55f, 0.58f, 0.7f, 1.0f});
    shapes::FillCircle(painter, ball + glm::vec2(size * -0.08f, size * 0.08f), size * 0.05f,
                       {1.0f, 1.0f, 1.0f, 1.0f});
}

void SaveGameIcon(const std::filesystem::path& file, int size) {
    engine::OffscreenSurface surface({size, size});
    DrawGameIcon(surface.GetPainter(), static_cast<float>(size));
    surface.SavePng(file);
}

}  // namespace danceclub

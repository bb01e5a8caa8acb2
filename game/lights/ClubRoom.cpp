// Flat quads in world units, so the room keeps its perspective under every area's camera.
#include "game/lights/ClubRoom.h"

#include <array>
#include <optional>

#include "engine/data/Fields.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "game/lights/LightShow.h"
#include "game/lights/ProjectedQuad.h"

namespace Game {
namespace {

/// Adds the quad of the four world corners, in order around it, when all are in front.
void AddQuad(engine::TriangleBatch& batch, const engine::WorldView& view,
             const std::array<glm::vec3, 4>& corners, const glm::vec4& color) {
    if (const auto screen = ProjectQuad(view, corners)) {
        batch.AddConvexPolygon(*screen, color);
    }
}

}  // namespace

void ClubRoom::Draw(engine::Painter& painter, const engine::WorldView& view) {
    const LightShow* lights = show.Get();
    const std::optional<FloorExtent> floor = lights ? lights->Floor() : std::nullopt;
    if (!floor) {
        return;
    }
    const float left = floor->MiddleX() - sideReach;
    const float right = floor->MiddleX() + sideReach;
    const float wall = floor->back - wallDistance;
    const float front = floor->front + frontReach;
    engine::TriangleBatch& batch = painter.Scratch();
    AddQuad(batch, view, {{{left, 0, wall}, {right, 0, wall}, {right, 0, front}, {left, 0, front}}},
            groundColor);
    AddQuad(
        batch, view,
        {{{left, 0, wall}, {right, 0, wall}, {right, wallHeight, wall}, {left, wallHeight, wall}}},
        wallColor);
    AddQuad(
        batch, view,
        {{{left, 0, wall}, {right, 0, wall}, {right, trimHeight, wall}, {left, trimHeight, wall}}},
        trimColor);
    batch.Flush(painter);
}

void ClubRoom::Describe(engine::Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("show", show);
    fields.Add("wallDistance", wallDistance);
    fields.Add("wallHeight", wallHeight);
    fields.Add("sideReach", sideReach);
    fields.Add("frontReach", frontReach);
    fields.Add("trimHeight", trimHeight);
    fields.Add("groundColor", groundColor);
    fields.Add("wallColor", wallColor);
    fields.Add("trimColor", trimColor);
}

}  // namespace Game

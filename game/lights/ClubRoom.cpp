// Flat quads in world units, so the room keeps its perspective under every area's camera.
#include "game/lights/ClubRoom.h"

#include <array>
#include <optional>

#include "engine/data/Fields.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "game/lights/LightShow.h"
#include "game/lights/ProjectedQuad.h"

namespace Game {
namespace {

/// Adds the quad of the four world corners, in order around it, when all are in front.
void AddQuad(engine::TriangleBatch& batch, const engine::WorldView& view,
             const std::array<glm::vec3, 4>& corners, const glm::vec4& color) {
    // One corner that cannot be projected drops the whole quad; it is not clipped to the part in
    // view.
    if (const auto screen = ProjectQuad(view, corners)) {
        batch.AddConvexPolygon(*screen, color);
    }
}

}  // namespace

float ClubRoom::WallTop(const engine::WorldView& view, const glm::vec3& authoredTop) const {
    // A screen taller than the authored one shows its extra height as more of the wall, up to
    // where the authored wall ends below the top bar (which moves down with the safe area), so
    // the top bar stays a bar; the authored screen keeps the authored wall.
    const engine::Screen& screen = GetEngine().Ui().GetScreen();
    const float extra = static_cast<float>(screen.Height() - engine::Screen::defaultHeight);
    if (extra <= 0) {
        return wallHeight;
    }
    const float topInset = static_cast<float>(screen.Height()) - screen.SafeArea().Max().y;
    const float wanted = view.Project(authoredTop).y + extra - topInset;
    float low = wallHeight;
    float high = wallHeight + 20.0f;
    for (int i = 0; i < 30; ++i) {
        const float middle = (low + high) / 2;
        const glm::vec3 point{authoredTop.x, middle, authoredTop.z};
        // A point that the camera no longer has well in front of it is too high already.
        const bool below = view.Depth(point) > 1.0f && view.Project(point).y < wanted;
        (below ? low : high) = middle;
    }
    return low;
}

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
    const float top = WallTop(view, {floor->MiddleX(), wallHeight, wall});
    engine::TriangleBatch& batch = painter.Scratch();
    AddQuad(batch, view, {{{left, 0, wall}, {right, 0, wall}, {right, 0, front}, {left, 0, front}}},
            groundColor);
    AddQuad(batch, view,
            {{{left, 0, wall}, {right, 0, wall}, {right, top, wall}, {left, top, wall}}},
            wallColor);
    AddQuad(
        batch, view,
        {{{left, 0, wall}, {right, 0, wall}, {right, trimHeight, wall}, {left, trimHeight, wall}}},
        trimColor);
    batch.Flush(painter);
}

std::optional<float> ClubRoom::WallZ() const {
    const LightShow* lights = show.Get();
    const std::optional<FloorExtent> floor = lights ? lights->Floor() : std::nullopt;
    if (!floor) {
        return std::nullopt;
    }
    return floor->back - wallDistance;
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

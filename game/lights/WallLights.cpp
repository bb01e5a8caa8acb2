// A beam is one triangle from the lamp to the floor, so it reads as a cone of light from
// any of the areas' cameras.
#include "game/lights/WallLights.h"

#include <cmath>
#include <optional>

#include <glm/trigonometric.hpp>

#include "engine/data/Fields.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "game/lights/LightShow.h"

namespace Game {

// Draws a row of lamps behind the floor and, while a dance runs, a beam from each onto it. Floor,
// angles and colour are read from the light show, so the sweep comes from its changing angles and
// nothing is kept here between frames.
void WallLights::Draw(engine::Painter& painter, const engine::WorldView& view) {
    const LightShow* lights = show.Get();
    const std::optional<FloorExtent> floor = lights ? lights->Floor() : std::nullopt;
    // An empty lamp list would make the spacing below a division by zero.
    if (!floor || lights->LampAngles().empty()) {
        return;
    }
    engine::TriangleBatch& batch = painter.Scratch();
    glm::vec4 beamColor = lights->LitColor();
    // Replaces the pattern colour's own opacity rather than scaling it.
    beamColor.a = beamAlpha;
    const auto count = static_cast<float>(lights->LampAngles().size());
    const float spacing = (floor->right - floor->left) / count;
    const float wallZ = floor->back - wallDistance;
    for (std::size_t i = 0; i < lights->LampAngles().size(); ++i) {
        // Each lamp sits in the middle of its share: five lamps on a floor from -5 to 5 hang at
        // -4, -2, 0, 2 and 4.
        const float x = floor->left + spacing * (static_cast<float>(i) + 0.5f);
        const glm::vec3 lamp{x, lampHeight, wallZ};
        // Sideways shift of the landing spot: a lamp 3 units high at 30 degrees lands about 1.73
        // units to the side. The tangent grows without bound toward 90 degrees, so the swing must
        // stay well below that.
        const float across = lampHeight * std::tan(glm::radians(lights->LampAngles()[i]));
        const float landZ = floor->back + reach;
        const std::optional<glm::vec2> top = view.ToScreen(lamp);
        const std::optional<glm::vec2> left =
            view.ToScreen({x + across - beamHalfWidth, 0.0f, landZ});
        const std::optional<glm::vec2> right =
            view.ToScreen({x + across + beamHalfWidth, 0.0f, landZ});
        // Skips this lamp altogether, disc included, even if only a beam corner failed.
        if (!top || !left || !right) {
            continue;
        }
        if (lights->Beats()) {
            batch.AddTriangle(*top, *left, *right, beamColor);
        }
        // The disc shrinks with distance down to 3 pixels: 100 pixels a unit give 12, while 20
        // would give 2.4 and are raised to 3.
        const float radius = std::max(3.0f, 0.12f * view.PixelsPerUnit(lamp));
        batch.AddEllipse(*top, glm::vec2(radius), lampColor,
                         engine::TriangleBatch::SegmentsFor(radius));
    }
    batch.Flush(painter);
}

void WallLights::Describe(engine::Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("show", show);
    fields.Add("lampHeight", lampHeight);
    fields.Add("wallDistance", wallDistance);
    fields.Add("reach", reach);
    fields.Add("beamHalfWidth", beamHalfWidth);
    fields.Add("beamAlpha", beamAlpha);
    fields.Add("lampColor", lampColor);
}

}  // namespace Game

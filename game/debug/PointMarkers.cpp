// The rings lie flat on the floor in perspective; the numbers are the points' PointID,
// the number their stored level is kept under.
#include "game/debug/PointMarkers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Painter.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "game/debug/DebugView.h"
#include "game/figures/DancerFigure.h"
#include "game/figures/NumberLabel.h"
#include "game/floor/DancerPoint.h"

namespace Game {
namespace {

// Sizes both outline arrays in Draw, so the inner and the outer circle are cut into equally many
// points.
constexpr int ringSegments = 16;
/// The ring's hole, as a fraction of its radius.
constexpr float innerFraction = 0.75f;

}  // namespace

// Looks only at the direct children of the holder. The switch is read again at each call, so
// turning it on or off needs no notice to this object.
void PointMarkers::Draw(engine::Painter& painter, const engine::WorldView& view) {
    if (!DebugView::ShowPoints(GetEngine())) {
        return;
    }
    engine::SceneObject& holder = GetObject();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        engine::SceneObject& child = holder.GetChild(i);
        // Children without a DancerPoint are passed over, and so are points switched off
        // themselves or through a parent.
        const DancerPoint* point = child.GetComponent<DancerPoint>();
        if (!point || !child.IsActiveInHierarchy()) {
            continue;
        }
        const glm::vec3 position = child.GetTransform().Position();
        const std::optional<glm::vec2> center = view.ToScreen(position);
        // Only the position goes into the matrix, so a child's rotation or scale neither tilts nor
        // resizes its ring.
        const glm::mat4 flat = glm::translate(glm::mat4(1.0f), position);
        glm::vec2 inner[ringSegments];
        glm::vec2 outer[ringSegments];
        // A point whose centre or either circle can't be projected loses the whole mark, so no
        // number stands without its ring and an empty center is never read. At the default radius
        // of 0.3 the hole's radius is 0.225.
        if (!center || !view.ProjectFlatCircle(flat, radius * innerFraction, inner) ||
            !view.ProjectFlatCircle(flat, radius, outer)) {
            continue;
        }
        // Flushed inside the loop, so that a ring is handed to the painter before its own number.
        engine::TriangleBatch& batch = painter.Scratch();
        batch.AddBand(inner, outer, color);
        batch.Flush(painter);
        // The number grows with the ring's size on screen but never falls below minTextPixels: at
        // radius 0.3 and 100 pixels per unit it is 30 pixels, and 60 is passed before it.
        const int textPixels =
            std::max(DancerFigure::minTextPixels,
                     static_cast<int>(std::lround(radius * view.PixelsPerUnit(position))));
        DrawNumber(painter, point->PointID, *center, static_cast<float>(textPixels) * 2.0f,
                   textPixels, color);
    }
}

void PointMarkers::Describe(engine::Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("color", color);
    fields.Add("radius", radius);
}

}  // namespace Game

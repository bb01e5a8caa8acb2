// Draws the world: every active, enabled drawable of the loaded scenes through the
// main camera, farthest first, each behind its own error boundary.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/WorldView.h"

namespace engine {

struct Services;
class Painter;

class WorldRenderer {
  public:
    /// Nothing without a main camera. Drawables are ordered by the camera depth of their
    /// object's world position plus their depth bias; equal depths keep hierarchy order. An
    /// exception from a Draw is logged once per drawable and the others still draw.
    void Draw(Services& services, Painter& painter);

    /// Draw in three steps, for a frame that keeps its slowly changing bottom apart: finds and
    /// orders the drawables for a painter of `size`, ...
    void Gather(Services& services, glm::ivec2 size);
    /// ... draws the farthest ones that change slowly (ChangesSlowly) ...
    void DrawSlowLayer(Painter& painter);
    /// ... and then the rest.
    void DrawRest(Painter& painter);

  private:
    struct Entry {
        float depth;
        std::size_t order;
        Ref<WorldDrawable> drawable;
    };

    /// Remembers `drawable` as failed; true when it had failed already.
    bool ReportedBefore(WorldDrawable& drawable);
    void DrawEntry(const Entry& entry, Painter& painter);

    /// Rebuilt every frame in place: its capacity stays, so a steady frame allocates nothing.
    std::vector<Entry> entries;
    /// The camera's view of this frame; none without a main camera.
    std::optional<WorldView> view;
    /// Entries before this one are drawn.
    std::size_t next = 0;
    std::vector<Ref<WorldDrawable>> failed;
};

}  // namespace engine

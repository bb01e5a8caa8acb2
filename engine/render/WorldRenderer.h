// Draws the world: every active, enabled drawable of the loaded scenes through the
// main camera, farthest first, each behind its own error boundary.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

struct Services;
class Painter;

class WorldRenderer {
  public:
    /// Nothing without a main camera. Drawables are ordered by the camera depth of their
    /// object's world position plus their depth bias; equal depths keep hierarchy order. An
    /// exception from a Draw is logged once per drawable and the others still draw.
    void Draw(Services& services, Painter& painter);

  private:
    struct Entry {
        float depth;
        std::size_t order;
        Ref<WorldDrawable> drawable;
    };

    /// Remembers `drawable` as failed; true when it had failed already.
    bool ReportedBefore(WorldDrawable& drawable);

    /// Rebuilt every frame in place: its capacity stays, so a steady frame allocates nothing.
    std::vector<Entry> entries;
    std::vector<Ref<WorldDrawable>> failed;
};

}  // namespace engine

// The root of a UI tree: it covers the whole screen, and its sort order says which
// canvases draw over which.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// NOTE: A canvas is laid out as a root of the screen; an object above it must stay at the origin.
class Canvas : public Component {
  public:
    /// Higher draws over lower; on equal orders, later scenes (in load order) and later
    /// objects (in hierarchy order) draw over earlier ones. A canvas under another canvas
    /// draws as part of it.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

    void Describe(Fields& fields) override;
    /// A live canvas is on the UI's list of what decides a press's hit.
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortOrder = 0;
};

}  // namespace engine

// What pointer dispatch delivers to UI components: the event record, and one
// interface per kind of event; a component implements the kinds it handles.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Positions are in pixels from the screen's lower-left corner.
struct PointerEvent {
    glm::vec2 position{0.0f};
    /// Movement since the previous event of the same press.
    glm::vec2 delta{0.0f};
    /// Where the press began.
    glm::vec2 pressPosition{0.0f};
};

/// The press went down on this object or on a descendant that handles no press.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// The pointer moved while held; goes to the handler found at the press, wherever it is now.
class PointerDragHandler {
  public:
    virtual ~PointerDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

/// The press ended; goes to the handler found at the press, wherever it ends.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// The press ended on the same handler it began on.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace engine

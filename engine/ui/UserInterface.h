// The engine's UI system: the screen, the pointer, and the questions asked of the
// UI trees of the loaded scenes (what the pointer hits, where a named element is).
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/PointerInput.h"
#include "engine/ui/Screen.h"

namespace engine {

class Canvas;
class SceneManager;

class UserInterface {
  public:
    explicit UserInterface(SceneManager& scenes) : scenes(scenes), screen(scenes) {}
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    Screen& GetScreen() { return screen; }
    PointerInput& Pointer() { return pointer; }

    /// The object of the top-most raycast target whose screen rectangle holds `point`, or
    /// null. A target is an active and enabled Image or Text with raycastTarget, on a canvas,
    /// under no canvas group that stops raycasts. Top-most is drawn last: canvases of higher
    /// sort order, then later ones, then later siblings, children over their parent.
    SceneObject* Raycast(glm::vec2 point);

    /// The screen centre of the first element named `name` (scenes in load order, hierarchy
    /// order) that is visible: active, with a RectTransform, and an inherited alpha above 0.
    std::optional<glm::vec2> FindVisibleElementCenter(std::string_view name);

    /// The frame's pointer dispatch (see PointerInput::Dispatch); the engine runs it each frame.
    void Dispatch() { pointer.Dispatch(*this); }

  private:
    struct Hit {
        SceneObject* object = nullptr;
        int sortOrder = 0;
    };
    /// Looks for targets in `object`'s subtree, drawn in the canvas `canvas` (null above
    /// every canvas), keeping in `best` the top-most so far.
    void RaycastSubtree(SceneObject& object, const Canvas* canvas, glm::vec2 point, Hit& best);

    SceneManager& scenes;
    Screen screen;
    PointerInput pointer;
};

}  // namespace engine

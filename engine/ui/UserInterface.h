// The engine's UI system: the screen, the pointer, and the questions asked of the
// UI trees of the loaded scenes (what the pointer hits, where a named element is).
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/HitTargets.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Screen.h"

namespace engine {

class SceneManager;

class UserInterface {
  public:
    explicit UserInterface(SceneManager& scenes) : scenes(scenes), screen(scenes) {}
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    Screen& GetScreen() { return screen; }
    PointerInput& Pointer() { return pointer; }
    /// The live raycast targets, canvases and canvas groups, which list themselves.
    HitTargets& Targets() { return targets; }

    /// The object of the top-most raycast target whose screen rectangle holds `point`, or
    /// null. A target is an active and enabled Image or Text with raycastTarget, on a canvas,
    /// under no canvas group that stops raycasts. Top-most is drawn last: canvases of higher
    /// sort order, then later ones, then later siblings, children over their parent. Only the
    /// listed targets are looked at, so its cost does not grow with the rest of the scenes.
    SceneObject* Raycast(glm::vec2 point) { return targets.Raycast(point, scenes); }

    /// The screen centre of the first element named `name` (scenes in load order, hierarchy
    /// order) that is visible: active, with a RectTransform, and an inherited alpha above 0.
    std::optional<glm::vec2> FindVisibleElementCenter(std::string_view name);

    /// The frame's pointer dispatch (see PointerInput::Dispatch); the engine runs it each frame.
    void Dispatch() { pointer.Dispatch(*this); }

  private:
    SceneManager& scenes;
    Screen screen;
    PointerInput pointer;
    HitTargets targets;
};

}  // namespace engine

// The primary pointer (mouse button 0 or the first touch): presses, moves and
// releases queued by the platform or a script, dispatched to the UI once a frame,
// and the state polling code reads.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UserInterface;

class PointerInput {
  public:
    PointerInput();

    /// Positions are in pixels from the screen's lower-left corner. A press while the pointer
    /// is held first releases it there.
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    /// Ignored unless the pointer is held.
    void Release(glm::vec2 position);

    /// Set by this frame's dispatch.
    bool WentDownThisFrame() const { return wentDown; }
    bool WentUpThisFrame() const { return wentUp; }
    bool IsHeld() const { return held; }
    /// Where the pointer was last seen, as of this frame's dispatch.
    glm::vec2 Position() const { return position; }

    /// Delivers the actions queued so far, in order, after clearing the frame's flags. On a
    /// press the top-most raycast target is hit; down, drag and up go to the nearest handler of
    /// their kind on it or its ancestors, found at the press; a click goes to the nearest click
    /// handler when the release hits the same one. Handlers may destroy anything; what one
    /// throws is logged and dispatch goes on. Actions queued meanwhile wait for the next frame.
    void Dispatch(UserInterface& ui);

  private:
    enum class ActionKind { Press, Move, Release };
    struct Action {
        ActionKind kind;
        glm::vec2 position;
    };

    void BeginPress(UserInterface& ui, glm::vec2 at);
    void Drag(glm::vec2 at);
    void EndPress(UserInterface& ui, glm::vec2 at);
    /// The event at `at`, taking the movement since the last position.
    PointerEvent Advance(glm::vec2 at);

    /// The nearest object, from `hit` up through its ancestors, with an active handler of
    /// that kind; null when none.
    template <class Handler>
    static SceneObject* FindHandler(SceneObject* hit);
    /// Calls `method` on every active handler of that kind on the target, each call an error
    /// boundary; stops when the target is gone.
    template <class Handler>
    static void Deliver(const Ref<SceneObject>& target,
                        void (Handler::*method)(const PointerEvent&), const PointerEvent& event,
                        std::string_view what);

    std::vector<Action> queue;
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<SceneObject> downTarget;
    Ref<SceneObject> dragTarget;
    Ref<SceneObject> upTarget;
    Ref<SceneObject> clickTarget;
};

}  // namespace engine

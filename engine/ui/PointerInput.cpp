// Queuing pointer actions and routing them to the UI's handlers.
#include "engine/ui/PointerInput.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

/// Enough for a burst of script commands in one frame; more only grows the queue once.
constexpr std::size_t queuedActions = 32;

/// Named only when something failed, so that delivering builds no text.
void LogFailure(const Ref<Component>& handler, std::string_view what, std::string_view message) {
    const std::string name = handler ? handler->Description() : "a destroyed component";
    Log::Error(name + " " + std::string(what) + ": " + std::string(message));
}

}  // namespace

PointerInput::PointerInput() {
    queue.reserve(queuedActions);
}

void PointerInput::Press(glm::vec2 at) {
    queue.push_back({ActionKind::Press, at});
}

void PointerInput::Move(glm::vec2 at) {
    queue.push_back({ActionKind::Move, at});
}

void PointerInput::Release(glm::vec2 at) {
    queue.push_back({ActionKind::Release, at});
}

void PointerInput::Dispatch(UserInterface& ui) {
    wentDown = false;
    wentUp = false;
    const std::size_t count = queue.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: handlers may queue more actions and move the storage.
        const Action action = queue[i];
        switch (action.kind) {
            case ActionKind::Press:
                BeginPress(ui, action.position);
                break;
            case ActionKind::Move:
                Drag(action.position);
                break;
            case ActionKind::Release:
                EndPress(ui, action.position);
                break;
        }
    }
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
}

void PointerInput::BeginPress(UserInterface& ui, glm::vec2 at) {
    if (held) {
        EndPress(ui, at);
    }
    held = true;
    wentDown = true;
    position = at;
    pressPosition = at;
    // Every target is found before any handler runs, since handlers may change the tree.
    SceneObject* hit = ui.Raycast(at);
    downTarget = FindHandler<PointerDownHandler>(hit);
    dragTarget = FindHandler<PointerDragHandler>(hit);
    upTarget = FindHandler<PointerUpHandler>(hit);
    clickTarget = FindHandler<PointerClickHandler>(hit);
    Deliver(downTarget, &PointerDownHandler::OnPointerDown, Advance(at), "OnPointerDown");
}

void PointerInput::Drag(glm::vec2 at) {
    const PointerEvent event = Advance(at);
    if (held) {
        Deliver(dragTarget, &PointerDragHandler::OnDrag, event, "OnDrag");
    }
}

void PointerInput::EndPress(UserInterface& ui, glm::vec2 at) {
    if (!held) {
        position = at;
        return;
    }
    held = false;
    wentUp = true;
    const PointerEvent event = Advance(at);
    Deliver(upTarget, &PointerUpHandler::OnPointerUp, event, "OnPointerUp");
    // Looked up after the up handlers ran, on the tree as they left it.
    const Ref<SceneObject> pressed = clickTarget;
    if (pressed && FindHandler<PointerClickHandler>(ui.Raycast(at)) == pressed.Get()) {
        Deliver(pressed, &PointerClickHandler::OnPointerClick, event, "OnPointerClick");
    }
    downTarget.Reset();
    dragTarget.Reset();
    upTarget.Reset();
    clickTarget.Reset();
}

PointerEvent PointerInput::Advance(glm::vec2 at) {
    const PointerEvent event{at, at - position, pressPosition};
    position = at;
    return event;
}

template <class Handler>
SceneObject* PointerInput::FindHandler(SceneObject* hit) {
    for (SceneObject* object = hit; object; object = object->GetParent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component)) {
                return object;
            }
        }
    }
    return nullptr;
}

template <class Handler>
void PointerInput::Deliver(const Ref<SceneObject>& target,
                           void (Handler::*method)(const PointerEvent&), const PointerEvent& event,
                           std::string_view what) {
    // The object is looked up again after every call: a handler may have destroyed it.
    for (std::size_t i = 0; target && i < target->ComponentCount(); ++i) {
        Component& component = target->GetComponentAt(i);
        auto* handler = dynamic_cast<Handler*>(&component);
        if (!handler || !component.IsActiveAndEnabled()) {
            continue;
        }
        const Ref<Component> called = &component;
        try {
            (handler->*method)(event);
        } catch (const std::exception& error) {
            LogFailure(called, what, error.what());
        } catch (...) {
            LogFailure(called, what, "an exception that is not a std::exception");
        }
    }
}

}  // namespace engine

// The lifecycle walks over a subtree, and the error boundary around each hook.
#include "engine/core/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

int hookDepth = 0;

bool InLoadedScene(const SceneObject& object) {
    return object.GetScene() != nullptr && object.GetScene()->IsLoaded();
}

}  // namespace

void Lifecycle::Call(Component& component, Hook hook, std::string_view hookName) {
    ++hookDepth;
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Error(component.Description() + " " + std::string(hookName) + ": " + error.what());
    } catch (...) {
        // Anything thrown, not only standard exceptions, must stop at the hook.
        Log::Error(component.Description() + " " + std::string(hookName) +
                   ": an exception that is not a std::exception");
    }
    --hookDepth;
}

bool Lifecycle::InHook() {
    return hookDepth > 0;
}

void Lifecycle::EnableComponent(Component& component) {
    SceneObject& object = component.GetObject();
    if (object.IsDestroyed() || !InLoadedScene(object) || !object.IsActiveInHierarchy()) {
        return;
    }
    if (!component.created) {
        component.created = true;
        Call(component, &Component::OnCreate, "OnCreate");
    }
    // OnCreate may have disabled the component or deactivated its object.
    if (component.enabled && !component.live && !object.IsDestroyed() &&
        object.IsActiveInHierarchy()) {
        component.live = true;
        object.GetScene()->GetEngine().AddToUpdateList(component);
        Call(component, &Component::OnEnable, "OnEnable");
    }
}

void Lifecycle::DisableComponent(Component& component) {
    if (!component.live) {
        return;
    }
    component.live = false;
    Engine& engine = component.GetEngine();
    engine.RemoveFromUpdateList(component);
    engine.Routines().StopOwnedBy(component.GetHandle());
    Call(component, &Component::OnDisable, "OnDisable");
}

void Lifecycle::Activate(SceneObject& object) {
    if (!InLoadedScene(object) || !object.IsActiveInHierarchy()) {
        return;
    }
    object.VisitHierarchy(false, [](SceneObject& current) {
        // A hook may deactivate an object on the way; its subtree then stays asleep.
        for (std::size_t i = 0; i < current.components.size() && current.IsActiveInHierarchy();
             ++i) {
            EnableComponent(*current.components[i]);
        }
        return true;
    });
}

void Lifecycle::Deactivate(SceneObject& object) {
    object.VisitHierarchy(true, [](SceneObject& current) {
        for (std::size_t i = 0; i < current.components.size(); ++i) {
            DisableComponent(*current.components[i]);
        }
        return true;
    });
}

void Lifecycle::MarkDestroyed(SceneObject& object) {
    object.VisitHierarchy(true, [](SceneObject& current) {
        current.destroyed = true;
        current.Invalidate();
        for (auto& component : current.components) {
            component->Invalidate();
        }
        return true;
    });
}

void Lifecycle::TearDown(SceneObject& object) {
    // VisitHierarchy skips destroyed objects, so walk the tree directly.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        DisableComponent(component);
        if (component.created) {
            component.created = false;
            Call(component, &Component::OnDestroy, "OnDestroy");
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        TearDown(*object.children[i]);
    }
}

void Lifecycle::Start(Component& component) {
    if (component.live && !component.started) {
        component.started = true;
        Call(component, &Component::OnStart, "OnStart");
    }
}

}  // namespace engine

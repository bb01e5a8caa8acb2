// The lifecycle walks over a subtree, and the error boundary around each hook.
#include "engine/core/Lifecycle.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/RunGuarded.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/core/UpdateList.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/TimerRunner.h"

namespace engine {
namespace {

// Brings components to life and ends them by walking object trees, with a different visit for
// waking, sleeping, teardown and quitting. Each walk takes a fresh number and stamps it on the
// objects it reaches, so a list can be scanned again after a hook changes it. State flags are set
// before the hook they belong to runs, so a hook that calls back in meets the new state. This
// counter is a depth because hooks nest: an OnCreate that activates another object raises it to 2.
int hookDepth = 0;

bool InLoadedScene(const SceneObject& object) {
    return object.GetScene() != nullptr && object.GetScene()->IsLoaded();
}

}  // namespace

void Lifecycle::Call(Component& component, Hook hook, std::string_view hookName) {
    ++hookDepth;
    RunGuarded(
        [&](const Thrown& thrown) {
            return component.Description() + " " + std::string(hookName) + ": " +
                   std::string(thrown.reason);
        },
        [&] { (component.*hook)(); });
    --hookDepth;
}

bool Lifecycle::InHook() {
    return hookDepth > 0;
}

bool Lifecycle::IsAboutToWake(const Component& component) {
    const SceneObject& object = component.GetObject();
    // `created` is set before OnCreate is called, so this turns false as soon as the wake begins;
    // from there StartRoutine relies on `awakening`.
    return !component.created && component.enabled && !object.IsDestroyed() &&
           InLoadedScene(object) && object.IsActiveInHierarchy();
}

void Lifecycle::EnableComponent(Component& component) {
    SceneObject& object = component.GetObject();
    if (object.IsDestroyed() || !InLoadedScene(object) || !object.IsActiveInHierarchy()) {
        return;
    }
    bool awoke = false;
    if (!component.created) {
        // Set first, so that disabling and enabling again inside OnCreate does not run OnCreate a
        // second time.
        component.created = true;
        component.awakening = true;
        Call(component, &Component::OnCreate, "OnCreate");
        component.awakening = false;
        awoke = true;
    }
    // OnCreate may have disabled the component or deactivated its object.
    if (component.enabled && !component.live && !object.IsDestroyed() &&
        object.IsActiveInHierarchy()) {
        // Live and listed before the hook, so OnEnable can start routines, and disabling from
        // inside it finds a live component to undo.
        component.live = true;
        object.GetScene()->GetServices().updates.Add(component);
        Call(component, &Component::OnEnable, "OnEnable");
    } else if (awoke && !object.IsDestroyed()) {
        // Routines started before it came alive live only as long as it does.
        object.GetScene()->GetServices().routines.StopOwnedBy(component.GetHandle());
    }
}

void Lifecycle::DisableComponent(Component& component) {
    if (!component.live) {
        return;
    }
    // Cleared first, so a nested call from OnDisable returns at once instead of running the hook
    // twice.
    component.live = false;
    Services& services = component.GetServices();
    services.updates.Remove(component);
    services.routines.StopOwnedBy(component.GetHandle());
    services.timers.EndUntilDisabled(component.GetHandle());
    Call(component, &Component::OnDisable, "OnDisable");
}

void Lifecycle::Walk(SceneObject& object, std::uint64_t walk, Visit visit) {
    object.walkMark = walk;
    if (visit(object)) {
        WalkList(object.children, walk, visit);
    }
}

void Lifecycle::WalkList(std::vector<std::unique_ptr<SceneObject>>& list, std::uint64_t walk,
                         Visit visit) {
    // Take roots A, B, C where a hook of B removes A. B now sits at 0, so position 1 holds C, not
    // B, and the scan restarts: B is skipped by its mark and C is visited. Without the restart,
    // going on to position 2 would miss C.
    std::size_t i = 0;
    while (i < list.size()) {
        SceneObject& object = *list[i];
        if (object.walkMark == walk) {
            ++i;
            continue;
        }
        Walk(object, walk, visit);
        // A hook took out or moved an entry up to here: look again from the start, skipping
        // what this walk has seen. Entries only ever get appended, so nothing else shifts.
        i = i < list.size() && list[i].get() == &object ? i + 1 : 0;
    }
}

bool Lifecycle::Wake(SceneObject& object) {
    // A hook may deactivate or destroy the object on the way; the rest then stays asleep.
    const auto awake = [&object] {
        return !object.destroyed && InLoadedScene(object) && object.IsActiveInHierarchy();
    };
    for (std::size_t i = 0; i < object.components.size() && awake(); ++i) {
        EnableComponent(*object.components[i]);
    }
    return awake();
}

bool Lifecycle::Sleep(SceneObject& object) {
    // An OnDisable may activate the object again, which wakes it whole; then stop here.
    const auto asleep = [&object] { return !object.destroyed && !object.IsActiveInHierarchy(); };
    for (std::size_t i = 0; i < object.components.size() && asleep(); ++i) {
        DisableComponent(*object.components[i]);
    }
    // False when the object woke again or was destroyed, which leaves its children out of this
    // walk.
    return asleep();
}

// Destroyed objects are not skipped, because Destroy marks them before their teardown. `created`
// is cleared ahead of the hook, so OnDestroy does not repeat, and a component that had no OnCreate
// gets none.
bool Lifecycle::Kill(SceneObject& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        DisableComponent(component);
        if (component.created) {
            component.created = false;
            Call(component, &Component::OnDestroy, "OnDestroy");
        }
    }
    return true;
}

bool Lifecycle::SayGoodbye(SceneObject& object) {
    for (std::size_t i = 0; i < object.components.size() && !object.destroyed; ++i) {
        Call(*object.components[i], &Component::OnQuit, "OnQuit");
    }
    return !object.destroyed;
}

namespace {

std::uint64_t lastWalk = 0;

}  // namespace

void Lifecycle::Activate(SceneObject& object) {
    if (!InLoadedScene(object) || !object.IsActiveInHierarchy()) {
        return;
    }
    Walk(object, ++lastWalk, &Wake);
}

void Lifecycle::Deactivate(SceneObject& object) {
    // No guard is needed: Sleep stops at active objects, and DisableComponent ignores components
    // that are not live.
    Walk(object, ++lastWalk, &Sleep);
}

void Lifecycle::ActivateScene(Scene& scene) {
    WalkList(scene.roots, ++lastWalk, &Wake);
}

void Lifecycle::TearDownScene(Scene& scene) {
    WalkList(scene.roots, ++lastWalk, &Kill);
}

void Lifecycle::QuitScene(Scene& scene) {
    WalkList(scene.roots, ++lastWalk, &SayGoodbye);
}

void Lifecycle::MarkDestroyed(SceneObject& object) {
    // Inactive objects are included. No hook runs here and nothing is freed, so the teardown can
    // still work on the objects.
    object.VisitHierarchy(true, [](SceneObject& current) {
        current.destroyed = true;
        current.Invalidate();
        for (auto& component : current.components) {
            component->Invalidate();
        }
        return true;
    });
}

void Lifecycle::MarkDestroyed(Component& component) {
    component.Invalidate();
}

void Lifecycle::TearDown(SceneObject& object) {
    Walk(object, ++lastWalk, &Kill);
}

void Lifecycle::Start(Component& component) {
    if (component.live && !component.started) {
        // Set before the call and not reset here, so disabling and enabling again does not repeat
        // OnStart.
        component.started = true;
        Call(component, &Component::OnStart, "OnStart");
    }
}

}  // namespace engine

// When the lifecycle hooks run: activation runs OnCreate then OnEnable for each
// component of each newly active object, parents before children; deactivation
// and teardown run OnDisable (and OnDestroy) over what was alive.
#pragma once

#include <string_view>

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
  public:
    /// Brings to life every component under `object` that should be alive now.
    static void Activate(SceneObject& object);
    /// Runs OnDisable on every live component under `object`.
    static void Deactivate(SceneObject& object);
    static void EnableComponent(Component& component);
    static void DisableComponent(Component& component);
    /// Marks `object` and its subtree destroyed: their Refs read as empty from now on.
    static void MarkDestroyed(SceneObject& object);
    /// Runs OnDisable and OnDestroy over the subtree and stops its routines; the caller frees it.
    static void TearDown(SceneObject& object);
    static void Start(Component& component);

    using Hook = void (Component::*)();
    /// Calls one hook, turning an exception into one error line naming the component.
    static void Call(Component& component, Hook hook, std::string_view hookName);
    /// A hook is running: whatever called it may still be walking the hierarchy.
    static bool InHook();
};

}  // namespace engine

// When the lifecycle hooks run: activation runs OnCreate then OnEnable for each
// component of each newly active object, parents before children; deactivation
// and teardown run OnDisable (and OnDestroy) over what was alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;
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
    /// A component added to an object already marked destroyed: its Refs read as empty too.
    static void MarkDestroyed(Component& component);
    /// Runs OnDisable and OnDestroy over the subtree and stops its routines; the caller frees it.
    static void TearDown(SceneObject& object);
    static void Start(Component& component);
    /// Activate over the roots of a scene that has just been loaded.
    static void ActivateScene(Scene& scene);
    /// TearDown over the roots of a scene being unloaded.
    static void TearDownScene(Scene& scene);
    /// Runs OnQuit on every component of the scene, active or not.
    static void QuitScene(Scene& scene);

    using Hook = void (Component::*)();
    /// Calls one hook, turning an exception into one error line naming the component.
    static void Call(Component& component, Hook hook, std::string_view hookName);
    /// A hook is running: whatever called it may still be walking the hierarchy.
    static bool InHook();
    /// Not created yet, but enabled on an active object of a loaded scene: the walk under way
    /// wakes it, and stops what it started if it does not then come alive.
    static bool IsAboutToWake(const Component& component);

  private:
    /// What a walk does at one object; false skips the object's subtree.
    using Visit = bool (*)(SceneObject& object);
    /// Visits `object`, then its subtree depth-first, parents before children. The hooks a visit
    /// runs may add, move or destroy objects on the way: none is skipped, none seen twice.
    static void Walk(SceneObject& object, std::uint64_t walk, Visit visit);
    static void WalkList(std::vector<std::unique_ptr<SceneObject>>& list, std::uint64_t walk,
                         Visit visit);
    static bool Wake(SceneObject& object);
    static bool Sleep(SceneObject& object);
    static bool Kill(SceneObject& object);
    static bool SayGoodbye(SceneObject& object);
};

}  // namespace engine

// The base of every behaviour attached to a scene object, with the lifecycle
// hooks the engine calls (see Lifecycle.h for when each one runs).
#pragma once

#include <array>
#include <string>

#include "engine/base/Tracked.h"
#include "engine/core/FrameHooks.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"

namespace engine {

class Actions;
class Engine;
class Fields;
class SceneObject;
class Transform;
struct Services;

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetObject() const { return *owner; }
    Transform& GetTransform() const;
    /// The parts of the engine of the object's scene. Throws std::logic_error while the object
    /// is in no scene.
    Services& GetServices() const;
    /// The engine of the object's scene, for the framework and the game (see Services).
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    /// Enabling or disabling runs OnEnable or OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool enable);
    /// Enabled, and its object active in the hierarchy of a loaded scene.
    bool IsActiveAndEnabled() const { return live; }

    /// The component's type with its namespaces, for log lines.
    std::string TypeName() const;
    /// "object name (type)", for log lines.
    std::string Description() const override;

    /// Runs the routine's first segment now; it ends when this component is destroyed or its
    /// object deactivated. Allowed while active, and while waking: in its OnCreate, or before
    /// it, from another component woken earlier in the same walk.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    /// Names the fields a data file may set; the loader sets them by these names.
    virtual void Describe(Fields& fields);
    /// Names the operations a data file may call (a button's click, a trigger).
    virtual void DescribeActions(Actions&) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnParentChanged() {}

  private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class UpdateList;

    SceneObject* owner = nullptr;
    bool enabled = true;
    /// OnCreate has run.
    bool created = false;
    /// OnStart has run.
    bool started = false;
    /// Between OnEnable and OnDisable.
    bool live = false;
    /// Inside its OnCreate call.
    bool awakening = false;
    /// The frame hooks its class overrides; AddComponent sets them.
    FrameHookSet frameHooks = allFrameHooks;
    /// Name its entries in the engine's hook lists while live, by FrameHook.
    std::array<Handle, frameHookCount> hookHandles{};
};

}  // namespace engine
